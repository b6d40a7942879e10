/*
 * Checks the text engine from font loading to line placement, using the embedded fonts so that
 * results do not depend on the fonts installed on the machine. Settings register faces by family
 * and weight; shaping picks a face for each glyph and yields glyphs, icon positions and an
 * advance; measuring reports that advance with a line height; the placement functions turn a
 * shaped line and an anchor into a start x and a baseline. Expected values are mostly derived from
 * the faces' own metrics or from HarfBuzz, not written down as fixed pixel numbers.
 */
#include "toolkit/text/text_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "toolkit/text/builtin_icons.h"
#include "toolkit/text/embedded_fonts.h"
#include "toolkit/text/text_placement.h"

namespace toolkit {
namespace {

EditorWindowSettings embedded_settings() { return {embedded_fonts(), Font{"Geist", FontWeight::Normal}, 16.0f}; }

class TextEngineTest : public ::testing::Test {
 protected:
  // GoogleTest constructs the fixture anew for each test, so no test sees shaping results left by
  // another.
  TextEngine engine{embedded_settings()};
};

TEST_F(TextEngineTest, EachEmbeddedFaceLoadsByFamilyAndWeight) {
  const Font fonts[] = {{"Geist", FontWeight::Normal},      {"Geist", FontWeight::Medium},
                        {"Geist", FontWeight::Semibold},    {"Geist Mono", FontWeight::Normal},
                        {"Geist Mono", FontWeight::Medium}, {"Phosphor", FontWeight::Normal}};
  EXPECT_TRUE(engine.faces().errors().empty());
  for (const Font& font : fonts) {
    SCOPED_TRACE(font.family + " " + std::to_string(int(font.weight)));
    const FontFace* face = engine.faces().find(font);
    ASSERT_NE(face, nullptr);
    // Ascent is positive and descent negative, the sign convention the baseline test further down
    // relies on.
    EXPECT_GT(face->metrics().ascender, 0.0);
    EXPECT_LT(face->metrics().descender, 0.0);
  }
  // Six distinct faces: the weights are not collapsed onto one file.
  for (std::size_t i = 0; i < std::size(fonts); ++i) {
    // Compares each pair once by address, which works because find returns a pointer to the
    // registered face itself.
    for (std::size_t j = i + 1; j < std::size(fonts); ++j) {
      EXPECT_NE(engine.faces().find(fonts[i]), engine.faces().find(fonts[j]));
    }
  }
}

TEST_F(TextEngineTest, FacesAreFoundOnlyUnderTheirRegisteredNames) {
  // The Medium file calls itself "Geist Medium" inside; that name registers nothing.
  EXPECT_EQ(engine.faces().find({"Geist Medium", FontWeight::Normal}), nullptr);
  // Geist Mono is registered in Normal and Medium only: find does not step to a neighbouring
  // weight.
  EXPECT_EQ(engine.faces().find({"Geist Mono", FontWeight::Semibold}), nullptr);
  // An unknown font draws with the default font rather than a system font.
  EXPECT_EQ(&engine.faces().resolve({"Helvetica", FontWeight::Normal}),
            engine.faces().find({"Geist", FontWeight::Normal}));
}

TEST_F(TextEngineTest, BadFontBytesAreReportedAndLeftOut) {
  // Static, so the bytes stay in place for as long as the engine might refer to them.
  static const std::uint8_t junk[] = {1, 2, 3, 4};
  // The broken font is also the default font, so resolve cannot fall back on the default and has
  // to reach the fallback face.
  TextEngine broken({{{"Broken", FontWeight::Normal, junk}}, Font{"Broken", FontWeight::Normal}, 16.0f});
  ASSERT_EQ(broken.faces().errors().size(), 1u);
  EXPECT_NE(broken.faces().errors()[0].find("\"Broken\""), std::string::npos);
  EXPECT_EQ(broken.faces().find({"Broken", FontWeight::Normal}), nullptr);
  EXPECT_EQ(&broken.faces().resolve({"Broken", FontWeight::Normal}), &broken.faces().fallback());
  // Text in a font that failed to load still gets a width, because it is shaped with the fallback.
  EXPECT_GT(broken.measure("abc", {"Broken", FontWeight::Normal}, 12.0f, 1.3f).width, 0.0f);
}

// The code point is kept beside its UTF-8 form only to name the case in a failure message.
struct SourceCase {
  char32_t code_point;
  const char* utf8;
  Font font;
  bool from_fallback;
};

TEST_F(TextEngineTest, GlyphsComeFromTheRequestedFaceOrTheFallback) {
  const Font geist{"Geist", FontWeight::Normal};
  const Font phosphor{"Phosphor", FontWeight::Normal};
  const SourceCase cases[] = {
      {U'\u2212', "\u2212", geist, false}, {U'\u2013', "\u2013", geist, false},
      {U'\u2026', "\u2026", geist, false}, {U'\u00B1', "\u00B1", geist, false},
      {U'\u2192', "\u2192", geist, false}, {U'\u2039', "\u2039", geist, false},
      {U'\u00B7', "\u00B7", geist, false}, {U'\u283F', "\u283F", geist, true},
      {U'\uE1CA', "\uE1CA", phosphor, false}, {U'\uE198', "\uE198", phosphor, false},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(std::to_string(unsigned(c.code_point)));
    const ShapedText& line = engine.shape(c.utf8, c.font, 12.0f);
    ASSERT_EQ(line.glyphs.size(), 1u);
    // For a fallback case the glyph must come from the fallback face even though the requested
    // font itself is registered.
    const FontFace* expected = c.from_fallback ? &engine.faces().fallback() : engine.faces().find(c.font);
    EXPECT_EQ(line.glyphs[0].face, expected);
    // Glyph index 0 is the missing-glyph entry of a font, so a face that lacks the character would
    // show up here.
    EXPECT_NE(line.glyphs[0].glyph, 0u) << "the missing-glyph box";
    EXPECT_GT(line.advance, 0.0f);
  }
}

TEST_F(TextEngineTest, TheDropDownCodePointIsTheBuiltInIconInEveryFont) {
  for (const Font& font : {Font{"Geist", FontWeight::Normal}, Font{"Phosphor", FontWeight::Normal}}) {
    SCOPED_TRACE(font.family);
    const ShapedText& line = engine.shape("a\uE800", font, 10.0f);
    // The icon is recorded by its x in icon_x, whichever font was asked for.
    ASSERT_EQ(line.icon_x.size(), 1u);
    // The icon comes last, so the line ends one icon advance after the icon's start; that advance
    // is given in ems and multiplied by the size, 10.
    EXPECT_FLOAT_EQ(line.advance, line.icon_x[0] + kBuiltinIconAdvanceEm * 10.0f);
  }
}

TEST_F(TextEngineTest, MeasuredAdvanceIsTheSumOfTheShapedAdvances) {
  const Font font{"Geist", FontWeight::Medium};
  const char* text = "Vibrato Rate \u2212 AV";
  const FontFace& face = *engine.faces().find(font);
  // Shapes the same string directly with HarfBuzz, as an independent reference for the engine's
  // sum.
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, text, -1, 0, -1);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(face.harfbuzz_font(), buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  double sum = 0.0;
  // Summed before the buffer is destroyed, because the positions array belongs to the buffer.
  for (unsigned i = 0; i < count; ++i) sum += positions[i].x_advance;
  hb_buffer_destroy(buffer);

  const TextMetrics metrics = engine.measure(text, font, 12.0f, 1.3f);
  // The sum is in font units: times 12 and divided by the units per em gives pixels. With 1000
  // units per em, for example, a sum of 5000 would be 60 pixels.
  EXPECT_NEAR(metrics.width, sum * 12.0 / face.units_per_em(), 1e-3);
  EXPECT_FLOAT_EQ(metrics.height, 12.0f * 1.3f);
}

TEST_F(TextEngineTest, MeasuringIsStableAndScalesWithTheSize) {
  const Font font{"Geist Mono", FontWeight::Normal};
  const float at_10 = engine.measure("440 Hz", font, 10.0f, 1.3f).width;
  // Exact equality, since repeating a measurement must not change a single bit; the doubled size
  // below is allowed rounding.
  EXPECT_EQ(engine.measure("440 Hz", font, 10.0f, 1.3f).width, at_10);
  EXPECT_NEAR(engine.measure("440 Hz", font, 20.0f, 1.3f).width, 2.0f * at_10, 1e-3);
  EXPECT_EQ(engine.measure("", font, 10.0f, 1.3f).width, 0.0f);
}

TEST_F(TextEngineTest, NonFiniteOrNegativeSizesMeasureAsNothing) {
  const Font font{"Geist", FontWeight::Normal};
  // NaN, a negative size and infinity each fail in a different way, so a single comparison such as
  // size < 0 would not catch them all.
  for (float size : {std::nanf(""), -4.0f, std::numeric_limits<float>::infinity()}) {
    EXPECT_EQ(engine.measure("abc", font, size, 1.3f), (TextMetrics{0.0f, 0.0f}));
  }
}

TEST_F(TextEngineTest, TheBaselineCentresTheFaceBoxOnY) {
  const ShapedText& line = engine.shape("Hg", {"Geist", FontWeight::Normal}, 20.0f);
  const float baseline = baseline_y(line, 1.3f, 100.0f, VerticalAlignment::Center);
  // The face metrics are in ems, so they are multiplied by the size, 20. The y axis points down:
  // the ascent is subtracted to go up, and subtracting the negative descent goes down.
  const float top = baseline - float(line.metrics.ascender) * 20.0f;
  const float bottom = baseline - float(line.metrics.descender) * 20.0f;
  EXPECT_NEAR((top + bottom) * 0.5f, 100.0f, 1e-3);
  // Top alignment puts the line box's top at y, so its centre sits half a box lower.
  EXPECT_NEAR(baseline_y(line, 1.3f, 100.0f - 13.0f, VerticalAlignment::Top), baseline, 1e-3);
}

TEST_F(TextEngineTest, AlignmentPlacesTheLineStart) {
  const ShapedText& line = engine.shape("Drive", {"Geist", FontWeight::Normal}, 11.0f);
  // The anchor x of 50 is the line's left end, its middle or its right end, so the start moves
  // left by nothing, half the advance or all of it.
  EXPECT_FLOAT_EQ(line_start_x(line, 50.0f, HorizontalAlignment::Left), 50.0f);
  EXPECT_FLOAT_EQ(line_start_x(line, 50.0f, HorizontalAlignment::Center), 50.0f - line.advance / 2);
  EXPECT_FLOAT_EQ(line_start_x(line, 50.0f, HorizontalAlignment::Right), 50.0f - line.advance);
}

}  // namespace
}  // namespace toolkit

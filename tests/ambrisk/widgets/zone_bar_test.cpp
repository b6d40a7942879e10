/*
 * Tests how a zone bar places, colours and clips labelled note ranges along a keyboard. The
 * geometry tests map notes to x positions on a 720 × 24 bar, and the drawing tests render a bar
 * into a recording painter and read back its texts, quads and clips. Both use the same bounds, so
 * a boundary such as x = 140 in the geometry reappears in the drawn rows. Texts are picked by
 * index, which makes the order of painting part of what is checked. Each drawing test gets a fresh
 * fixture and draws once.
 */
#include "ambrisk/widgets/keyboard/zone_bar/zone_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "ambrisk/widgets/keyboard/zone_bar/zone_bar_geometry.h"
#include "ambrisk/widgets/keyboard/zone_bar/zone_row_text.h"
#include "ambrisk/widgets/looks/palette.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/paint/recording_painter.h"
#include "toolkit/runtime/element.h"

namespace ambrisk {
namespace {

using toolkit::Rect;
using toolkit::RecordingPainter;

// Message type for bars whose tests look only at geometry and painting and send nothing.
struct NoMessage {};

// 36..96 over 720 × 24: white keys 20 wide; the B2 | C3 boundary lies at x = 140.
constexpr Rect kZoneBarBounds{0.0f, 0.0f, 720.0f, 24.0f};
// 36..96 holds 36 white keys, so each is 720 / 36 = 20 wide, and B2 as the seventh spans 120..140.
KeyboardGeometry bar_geometry() { return keyboard_geometry(36, 96, kZoneBarBounds); }

// Both the bass zone and the bar get their notes high to low, so each test using this bar also
// checks that the ends are put in order. Only the bass sets a colour and only the treble a detail,
// which the counts of underlines and texts rely on.
ZoneBar<NoMessage> compact_bar() {
  Zone bass(47, 36, "Manual bass");
  bass.color = ACCENT;
  Zone treble(48, 96, "Treble");
  treble.detail = "Bass section is on the lower manual";
  return ZoneBar<NoMessage>(96, 36).zone(bass).zone(treble);
}

class ZoneBarDraw : public ::testing::Test {
 protected:
  // The cursor is unavailable, so no pointer position can affect the painting. The returned
  // reference is to the fixture's own painter, which the tests also read directly.
  const RecordingPainter& draw(const ZoneBar<NoMessage>& bar, Rect bounds = kZoneBarBounds) {
    toolkit::StateTree node = toolkit::make_state_tree(bar);
    bar.draw(node, painter_, {}, {bounds, {}}, toolkit::Cursor::unavailable());
    return painter_;
  }
  // The clip of each zone's layer, in order.
  std::vector<Rect> clips() const {
    // Keeps paint order, so the first rect belongs to the first zone added.
    std::vector<Rect> result;
    for (const auto& call : painter_.calls()) {
      if (const auto* clip = std::get_if<RecordingPainter::PushClipCall>(&call)) result.push_back(clip->bounds);
    }
    return result;
  }

  // Must stay declared before painter_, which is constructed from it; members are initialised in
  // declaration order.
  toolkit::MonospaceTextMeasure measure_;
  RecordingPainter painter_{measure_};
};

TEST(ZoneRange, NamesTheLowAndHighNoteWithAnEnDash) {
  struct Case {
    int a, b;
    const char* text;
  };
  // The octave is note / 12 - 1 in whole numbers: 61 / 12 = 5 gives C#4, and note 0 gives C-1. The
  // second case swaps the ends and must read the same as the first.
  const Case cases[] = {
      {36, 47, "C2\u2013B2"}, {47, 36, "C2\u2013B2"}, {48, 96, "C3\u2013C7"},
      {61, 127, "C#4\u2013G9"}, {0, 11, "C-1\u2013B-1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zone_range_text(Zone(static_cast<std::uint8_t>(c.a), static_cast<std::uint8_t>(c.b), "Manual")), c.text);
  }
}

TEST(ZoneGeometry, KeyBoundaries) {
  const KeyboardGeometry g = bar_geometry();
  struct Case {
    int note;
    float x;
  };
  // A black key is 12 wide here and overlaps both white neighbours, so C#2 covers 14..26 while C2
  // ends and D2 begins at 20. Where keys overlap, the zone starts in the middle of the overlap;
  // where two white keys meet, at their common edge.
  const Case cases[] = {
      {36, 0.0f},     // the low note: its own left edge
      {37, 17.0f},    // C#2: middle of its overlap with C2 (14 .. 20)
      {38, 23.0f},    // D2 after C#2: middle of 20 .. 26
      {41, 60.0f},    // F2 after E2: the shared edge
      {48, 140.0f},   // C3 after B2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_FLOAT_EQ(zone_key_x(g, c.note), c.x);
  }
  // Notes outside the keyboard, 30 below 36 and 98 above 96, land on the bar's own ends and not
  // beyond them.
  EXPECT_FLOAT_EQ(zone_boundary_x(g, 30), 0.0f);
  EXPECT_FLOAT_EQ(zone_boundary_x(g, 98), 720.0f);
}

TEST(ZoneGeometry, EdgeZonesReachTheBarsEdges) {
  const KeyboardGeometry g = bar_geometry();
  // A row stops 2 short of an inner boundary on either side, so 140 gives an end at 138 and a
  // start at 142. At the ends of the bar there is no gap, hence 720 - 142 = 578.
  EXPECT_EQ(zone_row_rect(g, Zone(36, 47, "Manual bass")), (Rect{0.0f, 0.0f, 138.0f, 24.0f}));
  EXPECT_EQ(zone_row_rect(g, Zone(48, 96, "Treble")), (Rect{142.0f, 0.0f, 578.0f, 24.0f}));
  EXPECT_EQ(zone_row_rect(g, Zone(36, 96, "Manual")), kZoneBarBounds);
  // Underlines fill the bottom 3 of the 24 pixels and take no gap, so neighbours meet at exactly
  // 140. A zone wider than the keyboard is cut to the bar.
  EXPECT_EQ(zone_underline_rect(g, Zone(36, 47, "Manual bass")), (Rect{0.0f, 21.0f, 140.0f, 3.0f}));
  EXPECT_EQ(zone_underline_rect(g, Zone(48, 96, "Treble")), (Rect{140.0f, 21.0f, 580.0f, 3.0f}));
  EXPECT_EQ(zone_underline_rect(g, Zone(20, 127, "Wide")), (Rect{0.0f, 21.0f, 720.0f, 3.0f}));
}

TEST_F(ZoneBarDraw, CompactZonesStartTheirTextsAtTheBoundaries) {
  draw(compact_bar());
  const std::vector<toolkit::TextRecord> texts = painter_.texts();
  // The bass has no detail and gives three texts; the treble gives four. The indices below follow
  // from this, so the size is asserted before any access.
  ASSERT_EQ(texts.size(), 7u);  // shadow, label, range; shadow, label, range, detail
  EXPECT_EQ(texts[0].content, "MANUAL BASS");
  EXPECT_FLOAT_EQ(texts[0].position.x, 8.0f);
  // The shadow is painted before its label and sits 1 lower, at 11.5 against 10.5.
  EXPECT_FLOAT_EQ(texts[0].position.y, 10.5f + 1.0f);
  EXPECT_FLOAT_EQ(texts[1].position.y, 10.5f);
  EXPECT_EQ(texts[2].content, "C2\u2013B2");
  EXPECT_EQ(texts[3].content, "TREBLE");
  // Boundary, then the row's gap of 2, then a text inset of 8. The first zone starts at the bar's
  // edge and so has just the inset.
  EXPECT_FLOAT_EQ(texts[3].position.x, 140.0f + 2.0f + 8.0f);
  EXPECT_EQ(texts[6].content, "Bass section is on the lower manual");
  EXPECT_EQ(texts[6].color, (Color{0.592f, 0.565f, 0.529f, 1.0f}));

  // The treble sets no colour of its own, so a search for the accent's underline must find the
  // bass alone.
  const std::vector<toolkit::Quad> underlines = painter_.quads_of(zone_underline_color(ACCENT));
  ASSERT_EQ(underlines.size(), 1u);
  EXPECT_FLOAT_EQ(underlines[0].bounds.x, 0.0f);
  EXPECT_FLOAT_EQ(underlines[0].bounds.right(), 140.0f);
  EXPECT_EQ(clips(), (std::vector<Rect>{{0.0f, 0.0f, 138.0f, 24.0f}, {142.0f, 0.0f, 578.0f, 24.0f}}));
}

TEST_F(ZoneBarDraw, LayoutMeasuresWhatTheRowDraws) {
  draw(compact_bar());
  const std::vector<toolkit::TextRecord> texts = painter_.texts();
  const auto width = [&](const toolkit::TextRecord& t) {
    return measure_.measure(t.content, t.font, t.size, t.line_height).width;
  };
  // Each text starts 8 after the measured end of the one before. Index 4 is the treble's label, 5
  // its range and 6 its detail.
  EXPECT_FLOAT_EQ(texts[5].position.x, texts[4].position.x + width(texts[4]) + 8.0f);
  EXPECT_FLOAT_EQ(texts[6].position.x, texts[5].position.x + width(texts[5]) + 8.0f);
  // 150 is the treble's text start, 142 + 8. The layout must give the positions the painter
  // recorded, or code placing things by the layout would drift from the drawn text.
  const ZoneRowLayout layout = zone_row_layout(compact_bar().zones()[1], 150.0f, measure_);
  EXPECT_FLOAT_EQ(layout.range_x, texts[5].position.x);
  EXPECT_FLOAT_EQ(layout.detail_x, texts[6].position.x);
  EXPECT_FLOAT_EQ(layout.end_x, texts[6].position.x + width(texts[6]) + 8.0f);
  // Without a detail the row ends where the detail would have begun, with no second gap added.
  EXPECT_FLOAT_EQ(zone_row_layout(compact_bar().zones()[0], 8.0f, measure_).end_x,
                  zone_row_layout(compact_bar().zones()[0], 8.0f, measure_).detail_x);
}

TEST_F(ZoneBarDraw, NarrowZoneClipsItsTexts) {
  Zone narrow(36, 37, "Manual bass");
  draw(ZoneBar<NoMessage>(36, 96).zone(narrow).zone(Zone(38, 96, "Treble")));
  const Rect clip = clips().at(0);
  // The next zone starts at D2, whose boundary is x = 23; less the gap of 2 that leaves a row 21
  // wide.
  EXPECT_EQ(clip, (Rect{0.0f, 0.0f, 21.0f, 24.0f}));
  const std::vector<toolkit::TextRecord> texts = painter_.texts();
  // The first three texts are the narrow zone's shadow, label and range. They are still painted,
  // and the clip alone keeps them out of the next zone.
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(texts[i].clip.has_value());
    EXPECT_EQ(*texts[i].clip, clip);
  }
  EXPECT_GT(texts[2].position.x, clip.right());  // the range text lies wholly past the zone's end
}

TEST_F(ZoneBarDraw, FlaggedDetailIsInTheAccentColour) {
  Zone manual(36, 96, "Manual");
  manual.detail = "CC 11 is the swell pedal";
  manual.flag = true;
  draw(ZoneBar<NoMessage>(36, 96).zone(manual));
  // With a single zone the detail is the last text painted, so back() is the flagged one.
  EXPECT_EQ(painter_.texts().back().color, ACCENT);
}

TEST_F(ZoneBarDraw, BackgroundLayers) {
  draw(ZoneBar<NoMessage>(36, 96));
  const auto quads = painter_.quads();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].quad.bounds, kZoneBarBounds);
  EXPECT_EQ(quads[0].quad.border.radii, (toolkit::CornerRadii{3.0f, 3.0f, 0.0f, 0.0f}));
  // The line is inset by the corner radius of 3 at both ends, 720 - 6 = 714, which keeps it off
  // the rounded corners.
  EXPECT_EQ(quads[1].quad.bounds, (Rect{3.0f, 0.0f, 714.0f, 1.0f}));
  EXPECT_EQ(quads[2].quad.bounds, (Rect{0.0f, 21.0f, 720.0f, 3.0f}));
  EXPECT_EQ(quads[2].background, toolkit::Background(Color{0.29f, 0.157f, 0.149f, 1.0f}));
}

TEST(ZoneBarWidget, SizesAndUnderlineColour) {
  ZoneBar<NoMessage> bar(36, 96);
  toolkit::StateTree node = toolkit::make_state_tree(bar);
  toolkit::MonospaceTextMeasure measure;
  const toolkit::LayoutContext context{measure};
  EXPECT_EQ(bar.size_rule().height, toolkit::LengthRule::fixed(24.0f));
  // The fixed height of 24 yields to the limits: with at most 10 available the bar is 10 high.
  EXPECT_EQ(bar.layout(node, context, toolkit::SizeLimits::loose({900.0f, 10.0f})).bounds, (Rect{0, 0, 900, 10}));
  // An unbounded width cannot be filled, so the bar falls back to the minimum of 300; the height
  // of 24 fits below 100.
  EXPECT_EQ(bar.layout(node, context, toolkit::SizeLimits{{300.0f, 0.0f}, {toolkit::SizeLimits::unbounded, 100.0f}})
                .bounds,
            (Rect{0, 0, 300, 24}));
  // Red comes out as 0.733 × 0.55 + 0.29 × 0.45 ≈ 0.534 and green as 0.133 × 0.55 + 0.157 × 0.45 ≈
  // 0.144.
  const Color c = zone_underline_color({1.0f, 0.0f, 0.0f, 1.0f});
  // Red desaturated by 40 % towards its grey 1/3, then 45 % towards the strip colour.
  EXPECT_NEAR(c.r, (0.6f + 0.4f / 3.0f) * 0.55f + 0.29f * 0.45f, 1e-6f);
  EXPECT_NEAR(c.g, (0.4f / 3.0f) * 0.55f + 0.157f * 0.45f, 1e-6f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
}

}  // namespace
}  // namespace ambrisk

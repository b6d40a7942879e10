/*
 * Checks the text, font and colour of the small caption labels and of the modulation source
 * badges. Both kinds go through one shared check, so they must keep the same typeface and sizing
 * and differ only in text and colour.
 */
#include "ambrisk/widgets/captions.h"

#include <gtest/gtest.h>

#include <vector>

namespace ambrisk {
namespace {

using drevolt::ModSource;

void expect_mono_label(const toolkit::TextLabelSettings& settings, Color color) {
  EXPECT_EQ(settings.font, (toolkit::Font{"Geist Mono", toolkit::FontWeight::Medium}));
  EXPECT_EQ(settings.size, 10.5f);
  EXPECT_EQ(settings.line_height, 1.3f);
  EXPECT_EQ(settings.color, color);
  EXPECT_EQ(settings.rules, (toolkit::SizeRules{toolkit::LengthRule::shrink(), toolkit::LengthRule::shrink()}));
}

TEST(MonoCaption, ShowsItsTextInUpperCase) {
  const toolkit::TextLabel<int> caption = mono_caption<int>("Mod");
  EXPECT_EQ(caption.settings().text, "MOD");
  expect_mono_label(caption.settings(), TEXT);
  // Digits and the multi-byte middle dot have to come through the upper-casing unchanged.
  EXPECT_EQ(mono_caption<int>("lfo 1 · Rate").settings().text, "LFO 1 · RATE");
}

TEST(ModSourceBadge, ShowsTheSourcesTwoLetterCodeInTheGivenColour) {
  // The position in this list is the enum's numeric value, so the order matters: reordering
  // ModSource, or inserting a source before the end, shifts the codes after it.
  const std::vector<std::string> codes = {"E1", "E2", "L1", "L2", "VL", "KT", "MW",
                                          "PB", "AT", "RN", "BR", "PD", "PL"};
  for (std::size_t source = 0; source < codes.size(); ++source) {
    SCOPED_TRACE(source);
    const toolkit::TextLabel<int> badge = mod_source_badge<int>(static_cast<ModSource>(source), ACCENT_PINK);
    EXPECT_EQ(badge.settings().text, codes[source]);
    expect_mono_label(badge.settings(), ACCENT_PINK);
  }
}

}  // namespace
}  // namespace ambrisk

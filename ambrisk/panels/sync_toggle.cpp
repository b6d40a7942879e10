/*
 * Reads a sync parameter as a tempo division and builds the button that switches it on and off. In
 * the parameter, 0 means free running and 1 to 12 are divisions. The button's edit is fixed when
 * it is built, so the element must be rebuilt after the parameter changes.
 */
#include "ambrisk/panels/sync_toggle.h"

#include "ambrisk/widgets/looks/button_styles.h"
#include "ambrisk/widgets/looks/gradients.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "toolkit/layout/box_frame.h"
#include "toolkit/widgets/push_button.h"
#include "toolkit/widgets/text_label.h"

namespace ambrisk {

namespace {

constexpr std::int32_t kLastDivision = 12;
// The division a press selects when sync is off.
constexpr std::int32_t kQuarterNote = 5;
constexpr float kSyncTextSize = 9.5f;

}  // namespace

std::uint8_t sync_division(const framework::EnumParameter& sync) {
  const std::int32_t value = sync.value();
  // The range is checked before narrowing, so 12 stays 12 while 13 and -1 become 0; unchecked, 257
  // would wrap to 1 and pass as a division.
  return value >= 1 && value <= kLastDivision ? static_cast<std::uint8_t>(value) : 0;
}

toolkit::BoxLook sync_box_style(const toolkit::Theme&) {
  toolkit::BoxLook look;
  look.text_color = TEXT_MUTED;
  // The well's colour darkened to 0.45 at the top edge.
  constexpr toolkit::Color kShadedWell{0.024705881f, 0.026470587f, 0.03f, 1.0f};
  // The shade covers only the top 15 percent, fading into the plain well colour.
  look.background = vertical_gradient({{0.0f, kShadedWell}, {0.15f, SURFACE_WELL}});
  look.border = toolkit::Border::rounded(8.0f);
  return look;
}

toolkit::Element<ParamEdit> sync_toggle(framework::EnumParameter& sync) {
  const bool on = is_synced(sync);
  // The previous division is not remembered: switching off from 8 writes 0, and the next press
  // gives 5.
  const float target = sync.normalize(static_cast<float>(on ? 0 : kQuarterNote));
  toolkit::TextLabel<ParamEdit> text = toolkit::TextLabel<ParamEdit>("Sync")
                                           .font(geist_mono())
                                           .size(kSyncTextSize)
                                           .line_height(TEXT_LINE_HEIGHT)
                                           .width(toolkit::LengthRule::shrink())
                                           .height(toolkit::LengthRule::shrink());
  toolkit::PushButton<ParamEdit> button = toolkit::PushButton<ParamEdit>(std::move(text))
                                              .padding(toolkit::Padding::symmetric(2.0f, 4.0f))
                                              .style(sync_button_style(ACCENT, on))
                                              .on_press(ParamEdit::set_with_gesture(sync, target));
  return toolkit::BoxFrame<ParamEdit>(std::move(button)).padding(toolkit::Padding::all(2.0f)).style(sync_box_style);
}

}  // namespace ambrisk

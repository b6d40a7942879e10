// The rack's rows: a row per chain position (grip, power toggle, name, Mix knob and value), the gap
// the dragged effect's row leaves, and the ghost row that follows the pointer during a drag.

#include <string>
#include <vector>

#include "ambrisk/fx_rack/fx_rack.h"
#include "ambrisk/fx_rack/fx_slot_styles.h"
#include "ambrisk/widgets/knob/knob.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/looks/ui_scale.h"
#include "ambrisk/widgets/param_values.h"
#include "ambrisk/widgets/toggles/power_toggle.h"
#include "toolkit/layout/box_frame.h"
#include "toolkit/layout/spacer.h"
#include "toolkit/widgets/pointer_area.h"
#include "toolkit/widgets/text_label.h"

namespace ambrisk {

namespace {

using Element = toolkit::Element<FxRackMessage>;
using Label = toolkit::TextLabel<FxRackMessage>;
using toolkit::LengthRule;

// Rows keep these sizes at every UI scale; only the gaps between their parts grow.
constexpr float kRowHeight = 30.0f;
constexpr float kRowPadding = 8.0f;
constexpr float kNameSize = 12.0f;
constexpr float kValueSize = 11.0f;
constexpr float kMixKnobDiameter = 24.0f;
// A fixed width keeps the Mix knobs of all rows in one column, however long their value texts are.
constexpr float kMixValueWidth = 36.0f;
constexpr const char* kGrip = "⠿";

Label row_text(std::string text, float size, toolkit::Color colour) {
  return Label(std::move(text)).size(size).line_height(TEXT_LINE_HEIGHT).color(colour);
}

// The knob publishes ParamEdit, not rack messages; this puts the edit into the variant, and
// FxRack::update hands it on as ApplyEdit.
FxRackMessage wrap_edit(ParamEdit edit) { return edit; }

// The frame has the full row height, so the grip can be pressed above and below its glyph.
// StartDrag also selects the effect, so the result is the same whether or not the row's own area
// reports the press as a Select.
Element grip(std::uint8_t effect) {
  Element frame = toolkit::BoxFrame<FxRackMessage>(row_text(kGrip, kNameSize, TEXT_FAINT))
                      .height(LengthRule::fixed(kRowHeight))
                      .align_y(toolkit::Alignment::Center);
  return toolkit::PointerArea<FxRackMessage>(std::move(frame))
      .on_press(rack_message::StartDrag{effect})
      .cursor(toolkit::CursorKind::Grab);
}

Element mix_knob(framework::FloatParameter& mix, toolkit::Color accent, bool enabled) {
  Knob knob(mix);
  knob.diameter = kMixKnobDiameter;
  knob.label_font = geist();
  knob.colour = accent;
  // An effect that is off gets a disabled knob, in step with the faint name and value that
  // slot_row gives it.
  knob.disabled = !enabled;
  return toolkit::Element<ParamEdit>(std::move(knob)).map(wrap_edit);
}

// A row's parts side by side, in a frame of the row's height with the row's side padding.
toolkit::BoxFrame<FxRackMessage> row_frame(std::vector<Element> parts, toolkit::BoxStyle style) {
  return toolkit::BoxFrame<FxRackMessage>(
             toolkit::HStack<FxRackMessage>(std::move(parts)).spacing(ui_px_6()).align(toolkit::Alignment::Center))
      .padding({0.0f, kRowPadding, 0.0f, kRowPadding})
      .width(LengthRule::fill())
      .height(LengthRule::fixed(kRowHeight))
      .align_y(toolkit::Alignment::Center)
      .style(std::move(style));
}

// Stands in for the dragged effect's row at the same height, so the other rows keep their places
// when a drag starts. It still reports hover: coming back to it makes its own position the drop
// position again, and a release there leaves the order alone.
Element gap_row(std::uint64_t position) {
  Element placeholder =
      toolkit::BoxFrame<FxRackMessage>(toolkit::Spacer<FxRackMessage>({LengthRule::shrink(), LengthRule::shrink()}))
          .width(LengthRule::fill())
          .height(LengthRule::fixed(kRowHeight))
          .style(fx_slot_placeholder_style);
  return toolkit::PointerArea<FxRackMessage>(std::move(placeholder))
      .on_enter(rack_message::HoverSlot{position})
      .on_exit(rack_message::UnhoverSlot{position})
      .cursor(toolkit::CursorKind::Grabbing);
}

}  // namespace

// The row's messages carry two different keys. Presses send the effect, which stays the same when
// the chain is reordered; enter and exit send the position, which is what a drop needs as its
// destination.
Element FxRack::slot_row(std::uint64_t position, std::uint8_t effect, drevolt::FxParams& fx) const {
  // Without a drag, dragged is kNoEffect (255), which equals no effect value, so every position
  // gets a full row.
  if (effect == dragged) return gap_row(position);
  const EffectSwitch parameters = effect_switch(fx, effect);
  const bool enabled = parameters.on.value();
  // Hovering marks a row only while a drag runs. The dragged effect's own position has already
  // returned as a gap, so it is never marked.
  const bool drop_target = dragged != kNoEffect && hovered_slot == position;

  std::vector<Element> parts;
  parts.push_back(grip(effect));
  parts.push_back(PowerToggle<FxRackMessage>(parameters.on, accent));
  parts.push_back(
      row_text(std::string(effect_name(effect)), kNameSize, enabled ? TEXT : TEXT_FAINT).width(LengthRule::fill()));
  parts.push_back(mix_knob(parameters.mix, accent, enabled));
  // Read from the parameter that the knob beside it edits, so text and knob agree.
  parts.push_back(row_text(display_text(parameters.mix), kValueSize, enabled ? TEXT_MUTED : TEXT_FAINT)
                      .font(geist_mono())
                      .width(LengthRule::fixed(kMixValueWidth))
                      .align_x(toolkit::HorizontalAlignment::Right));
  return toolkit::PointerArea<FxRackMessage>(
             row_frame(std::move(parts), fx_slot_style(accent, effect == selected, drop_target)))
      .on_press(rack_message::Select{effect})
      .on_enter(rack_message::HoverSlot{position})
      .on_exit(rack_message::UnhoverSlot{position})
      .cursor(toolkit::CursorKind::PointingHand);
}

// Made of texts alone, with no toggle, knob or pointer area, so hovered_slot keeps coming from the
// rows and the gap. Its colours are the same whether the effect is on or off.
Element FxRack::drag_ghost(std::uint8_t effect, drevolt::FxParams& fx) const {
  std::vector<Element> parts;
  parts.push_back(row_text(kGrip, kNameSize, TEXT_MUTED));
  // The name fills the free width and pushes the value to the right end, so the value needs no
  // fixed width here.
  parts.push_back(row_text(std::string(effect_name(effect)), kNameSize, TEXT).width(LengthRule::fill()));
  parts.push_back(row_text(display_text(effect_switch(fx, effect).mix), kValueSize, TEXT_MUTED).font(geist_mono()));
  return row_frame(std::move(parts), fx_drag_ghost_style(accent));
}

}  // namespace ambrisk

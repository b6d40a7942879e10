#pragma once

// The panel of one effect on the effects page: its live picture beside its XY pad, and below them the
// row of its controls spread over the full width. It has no title, no on/off switch and no Mix knob
// (the rack's section and rows carry those) and keeps no state of its own. Every edit leaves as a ParamEdit through
// `message_map`, or through `modulated_knob` for the knobs a modulation target drives. Window thread.

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "ambrisk/panels/effect_controls.h"
#include "ambrisk/panels/effect_knob_hooks.h"
#include "ambrisk/panels/effect_knobs.h"
#include "ambrisk/panels/effect_visuals.h"
#include "ambrisk/panels/lfo_shape_selector.h"
#include "ambrisk/panels/model_picker.h"
#include "ambrisk/panels/segmented_block.h"
#include "ambrisk/panels/sync_toggle_block.h"
#include "ambrisk/panels/xy_pad_block.h"
#include "ambrisk/widgets/looks/ui_scale.h"
#include "toolkit/layout/box_frame.h"
#include "toolkit/layout/spacer.h"
#include "toolkit/layout/stack.h"

namespace ambrisk {

template <class Msg>
toolkit::Element<Msg> effect_control_view(const EffectControl& control, const ModulatedKnob<Msg>& modulated_knob,
                                          const ParamEditMap<Msg>& message_map, toolkit::Color accent) {
  return std::visit(
      [&](const auto& c) -> toolkit::Element<Msg> {
        using C = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<C, KnobControl>) {
          Knob knob = effect_knob(*c.parameter, std::string(c.caption), c.bipolar);
          if (c.knob_index == drevolt::kNoModKnob) return toolkit::Element<ParamEdit>(std::move(knob)).map(message_map);
          return modulated_knob(c.knob_index, std::move(knob));
        } else if constexpr (std::is_same_v<C, SegmentsControl>) {
          return text_segments(c.parameter, c.texts, c.width).map(message_map);
        } else if constexpr (std::is_same_v<C, ModelControl>) {
          return model_picker(*c.parameter, c.texts, accent).map(message_map);
        } else if constexpr (std::is_same_v<C, SyncControl>) {
          return sync_toggle_block(modulated_knob, message_map, *c.rate, *c.sync, std::string(c.caption), c.knob_index);
        } else {
          return lfo_shape_selector(*c.shape).map(message_map);
        }
      },
      control);
}

// The controls with gaps of equal width between them and half that width at both ends.
template <class Msg>
toolkit::Element<Msg> effect_controls_row(std::vector<toolkit::Element<Msg>> controls) {
  using toolkit::LengthRule;
  const auto gap = [](std::uint16_t portion) {
    return toolkit::Spacer<Msg>({LengthRule::fill_portion(portion), LengthRule::shrink()});
  };
  std::vector<toolkit::Element<Msg>> row;
  row.push_back(gap(1));
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (i > 0) row.push_back(gap(2));
    row.push_back(std::move(controls[i]));
  }
  row.push_back(gap(1));
  return toolkit::HStack<Msg>(std::move(row)).spacing(0.0f).width(LengthRule::fill()).align(toolkit::Alignment::Start);
}

template <class Msg>
toolkit::Element<Msg> effect_panel_view(drevolt::FxKind kind, drevolt::FxParams& fx, toolkit::Color accent,
                                        const ModulatedKnob<Msg>& modulated_knob, const LiveFxValue& live_fx_value,
                                        const ParamEditMap<Msg>& message_map, const RotaryMeters& meter_pair,
                                        const toolkit::Clock& clock) {
  using toolkit::LengthRule;
  std::vector<toolkit::Element<Msg>> picture;
  toolkit::Element<Msg> visual = effect_visual(kind, fx, accent, live_fx_value, meter_pair, clock).map(message_map);
  picture.push_back(toolkit::BoxFrame<Msg>(std::move(visual))
                        .width(LengthRule::fill())
                        .height(LengthRule::fill()));
  picture.push_back(xy_pad_block(fx, kind, accent, live_fx_value).map(message_map));
  std::vector<toolkit::Element<Msg>> controls;
  for (const EffectControl& control : effect_controls(fx, kind)) {
    controls.push_back(effect_control_view(control, modulated_knob, message_map, accent));
  }
  std::vector<toolkit::Element<Msg>> panel;
  panel.push_back(toolkit::HStack<Msg>(std::move(picture))
                      .spacing(ui_px_12())
                      .width(LengthRule::fill())
                      .height(LengthRule::fill())
                      .align(toolkit::Alignment::Start));
  panel.push_back(effect_controls_row(std::move(controls)));
  return toolkit::VStack<Msg>(std::move(panel))
      .spacing(ui_px_12())
      .width(LengthRule::fill())
      .height(LengthRule::fill())
      .align(toolkit::Alignment::Start);
}

}  // namespace ambrisk

#pragma once

// FxRack: the effects page's chain of the eight effects, and the interaction state behind it (the
// hovered row, the selected effect, a reorder drag). The editor state holds one; its update turns a
// FxRackMessage into what the editor applies to the host, and its view builds the page body: the
// "Chain" section of rows beside the selected effect's section. The chain order itself lives in the
// eight FX order parameters, so a reorder is a list of parameter changes. Window thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "ambrisk/fx_rack/fx_effects.h"
#include "ambrisk/fx_rack/fx_rack_message.h"
#include "ambrisk/panels/panel_section.h"
#include "ambrisk/widgets/looks/palette.h"
#include "drevolt/params/fx/fx_params.h"
#include "drevolt/params/fx/parameter_change.h"
#include "toolkit/layout/stack.h"
#include "toolkit/runtime/element.h"

namespace ambrisk {

namespace rack_outcome {

struct Nothing {
  friend bool operator==(const Nothing&, const Nothing&) = default;
};
// Apply the edit as it is (a row's toggle or Mix knob).
struct ApplyEdit {
  ParamEdit edit;
  friend bool operator==(const ApplyEdit&, const ApplyEdit&) = default;
};
// Apply each change as its own begin, set, end gesture, in list order (a reorder).
struct ApplyChanges {
  std::vector<drevolt::ParameterChange> changes;
};

}  // namespace rack_outcome

using RackOutcome = std::variant<rack_outcome::Nothing, rack_outcome::ApplyEdit, rack_outcome::ApplyChanges>;

// The rotary speaker's two rotation values, horn first, as the rotary panel draws them.
using MeterPair = std::pair<float, float>;

// Cells 0 and 1 when there are at least two; none otherwise.
std::optional<MeterPair> rotary_meter_pair(std::span<const std::atomic<float>> cells);

// Builds the selected effect's panel: given the effect (FxKind value) and the rotary meter pair.
template <class Msg>
using EffectPanelBuilder = std::function<toolkit::Element<Msg>(std::uint8_t effect, std::optional<MeterPair>)>;

inline constexpr float kChainSectionWidth = 240.0f;
inline constexpr float kRackSpacing = 3.0f;

class FxRack {
 public:
  std::optional<std::uint64_t> hovered_slot;  // the chain position (0..7) of the row under the pointer
  toolkit::Color accent = ACCENT;             // the rows' toggles and knobs, the drop border, the ghost
  float drag_y = 0.0f;                        // pointer y in the rows area, from the last DragMoved
  std::uint8_t selected = static_cast<std::uint8_t>(drevolt::FxKind::Reverb);
  std::uint8_t dragged = kNoEffect;

  RackOutcome update(const FxRackMessage& message, drevolt::FxParams& fx);

  // The page body: the "Chain" section, 240 wide, then the selected effect's section filling the rest,
  // whose content `panel` builds. `map` wraps the rack's messages into the page's.
  template <class Msg>
  toolkit::Element<Msg> view(drevolt::FxParams& fx, std::function<Msg(FxRackMessage)> map,
                             const EffectPanelBuilder<Msg>& panel) const;

  // The row of chain position `position`, showing `effect`; the gap while that effect is dragged.
  toolkit::Element<FxRackMessage> slot_row(std::uint64_t position, std::uint8_t effect, drevolt::FxParams& fx) const;
  // The copy of the dragged effect's row that follows the pointer; it publishes nothing.
  toolkit::Element<FxRackMessage> drag_ghost(std::uint8_t effect, drevolt::FxParams& fx) const;

 private:
  // Ends a running drag; over another row than its own, the dragged effect moves to that row's position.
  RackOutcome drop(drevolt::FxParams& fx);
  // The rows in chain order, the caption, and the ghost while a drag runs, tracking the pointer.
  toolkit::Element<FxRackMessage> chain_rows(drevolt::FxParams& fx) const;
  // The compact power toggle of the selected effect, for its section's header.
  toolkit::Element<FxRackMessage> selected_toggle(drevolt::FxParams& fx) const;
};

// The "Mix" heading over the rows' Mix knobs, at the right end of the "Chain" header.
toolkit::Element<FxRackMessage> mix_heading();

template <class Msg>
toolkit::Element<Msg> FxRack::view(drevolt::FxParams& fx, std::function<Msg(FxRackMessage)> map,
                                   const EffectPanelBuilder<Msg>& panel) const {
  using toolkit::LengthRule;
  std::optional<MeterPair> meters;
  if (fx.fx_meters) meters = rotary_meter_pair(*fx.fx_meters);
  std::vector<toolkit::Element<Msg>> sections;
  sections.push_back(panel_section<Msg>("Chain", mix_heading().map(map), chain_rows(fx).map(map))
                         .width(LengthRule::fixed(kChainSectionWidth)));
  sections.push_back(panel_section<Msg>(effect_name(selected), selected_toggle(fx).map(map), panel(selected, meters))
                         .width(LengthRule::fill()));
  return toolkit::HStack<Msg>(std::move(sections))
      .spacing(kRackSpacing)
      .width(LengthRule::fill())
      .height(LengthRule::fill());
}

}  // namespace ambrisk

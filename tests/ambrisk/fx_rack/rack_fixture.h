#pragma once

// The rack over a fresh effect parameter set in the instrument's default chain order (Filter,
// Distortion, EQ, Chorus, Flanger, Delay, Rotary, Reverb), with a FakeHost that its outcomes are
// applied to as the editor applies them.

#include <vector>

#include "ambrisk/fx_rack/fx_rack.h"
#include "drevolt/presets/factory_preset.h"
#include "tests/support/editor/fake_host.h"

namespace ambrisk {

inline constexpr drevolt::FxSlotKinds kDefaultOrder{0, 1, 6, 2, 3, 4, 7, 5};

constexpr std::uint8_t effect_of(drevolt::FxKind kind) { return static_cast<std::uint8_t>(kind); }

inline void apply_outcome(framework::HostContext& host, const RackOutcome& outcome) {
  if (const auto* edit = std::get_if<rack_outcome::ApplyEdit>(&outcome)) apply_param_edit(host, edit->edit);
  if (const auto* list = std::get_if<rack_outcome::ApplyChanges>(&outcome)) {
    for (const drevolt::ParameterChange& change : list->changes) {
      host.begin_gesture(change.ref);
      host.set_normalized(change.ref, change.normalized);
      host.end_gesture(change.ref);
    }
  }
}

struct RackFixture {
  RackOutcome send(const FxRackMessage& message) {
    RackOutcome outcome = rack.update(message, fx);
    apply_outcome(host, outcome);
    return outcome;
  }

  drevolt::FxParams fx{drevolt::FactoryPreset::sound(0).fx, kDefaultOrder};
  FxRack rack;
  test_support::FakeHost host;
};

}  // namespace ambrisk

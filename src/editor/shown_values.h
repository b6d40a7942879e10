#pragma once
// What the view shows of the audio side and of the parameters, which change without any message
// (the host's automation, a restored state): a tick whose values are the ones the current tree was
// built from changes nothing on screen, so it costs no rebuild, layout or frame.
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "src/editor/parameter_counts.h"

namespace vornikel {

class VornikelGui;

struct ShownValues {
  std::array<bool, 128> held_notes{};
  bool is_continental = true;
  bool preset_modified = false;
  bool status = false;
  uint8_t pending_preset = 0;
  // Any value the view reads moved when one of these did.
  ParameterCounts parameters;
  float pedal_hold = 0.0f;
  // Shown only on the FX page: the live modulation the effect knobs draw, the rotor phases.
  std::vector<float> live_targets;
  std::optional<std::pair<float, float>> rotor_phases;

  friend bool operator==(const ShownValues&, const ShownValues&) = default;
};

ShownValues shown_values(const VornikelGui& gui);

// True while the page shows an effect display that animates with the clock (the chorus voices, the
// flanger's sweep): it moves on at every tick's frame.
bool shows_animation(const VornikelGui& gui);

}  // namespace vornikel

/*
 * Resolves what a panel should display for a parameter, trying tempo sync first, then the live
 * modulated value, then the stored one. live_plain is the shared fallback of the other two
 * functions.
 */
#include "ambrisk/panels/live_values.h"

#include <cstdint>
#include <optional>

#include "ambrisk/panels/sync_toggle.h"
#include "drevolt/modulation/sync_rate_hz.h"
#include "drevolt/params/fx/fx_mod_targets.h"
#include "drevolt/params/fx/synced_delay_time.h"

namespace ambrisk {

float live_plain(const LiveFxValue& live_fx_value, std::span<const drevolt::FxControl> controls,
                 const framework::FloatParameter& parameter) {
  // The knob index is found through the controls, so they must belong to the same effect as the
  // parameter.
  const std::uint8_t knob_index = drevolt::fx_knob_index(drevolt::fx_control_target(controls, parameter));
  if (knob_index != drevolt::kNoModKnob && live_fx_value) {
    if (const std::optional<float> live = live_fx_value(knob_index)) return parameter.unnormalize(*live);
  }
  return parameter.value();
}

float shown_rate_hz(const LiveFxValue& live_fx_value, std::span<const drevolt::FxControl> controls,
                    const framework::FloatParameter& rate, const framework::EnumParameter& sync) {
  // value_or evaluates its argument first, so the live lookup runs even when a synced rate is
  // returned.
  return drevolt::sync_rate_hz(sync_division(sync), PANEL_TEMPO_BPM)
      .value_or(live_plain(live_fx_value, controls, rate));
}

float shown_delay_time(const LiveFxValue& live_fx_value, std::span<const drevolt::FxControl> controls,
                       const drevolt::DelayParams& delay) {
  return drevolt::synced_delay_time(delay, PANEL_TEMPO_BPM).value_or(live_plain(live_fx_value, controls, delay.time));
}

}  // namespace ambrisk

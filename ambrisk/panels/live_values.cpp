#include "ambrisk/panels/live_values.h"

#include "ambrisk/panels/sync_toggle.h"
#include "drevolt/modulation/sync_rate_hz.h"
#include "drevolt/params/fx/synced_delay_time.h"

namespace ambrisk {

namespace {
constexpr std::uint8_t kDelayTimeKnob = 13;
}  // namespace

float live_plain(const LiveFxValue& live_fx_value, const framework::FloatParameter& parameter,
                 std::uint8_t knob_index) {
  if (knob_index != drevolt::kNoModKnob && live_fx_value) {
    if (const std::optional<float> live = live_fx_value(knob_index)) return parameter.unnormalize(*live);
  }
  return parameter.value();
}

float shown_rate_hz(const LiveFxValue& live_fx_value, const framework::FloatParameter& rate,
                    const framework::EnumParameter& sync, std::uint8_t knob_index) {
  return drevolt::sync_rate_hz(sync_division(sync), PANEL_TEMPO_BPM)
      .value_or(live_plain(live_fx_value, rate, knob_index));
}

float shown_delay_time(const LiveFxValue& live_fx_value, const drevolt::DelayParams& delay) {
  return drevolt::synced_delay_time(delay, PANEL_TEMPO_BPM)
      .value_or(live_plain(live_fx_value, delay.time, kDelayTimeKnob));
}

}  // namespace ambrisk

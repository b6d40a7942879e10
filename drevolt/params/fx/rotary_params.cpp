/*
 * Creates the rotary speaker's parameters from a default sound record and lists them for the
 * enclosing set. Distance and spread glide over 200 ms, the balance over the 20 ms that other
 * effects share.
 */
#include "drevolt/params/fx/rotary_params.h"

#include "drevolt/params/fx/fx_param_builders.h"
#include "drevolt/params/enum_param.h"

namespace drevolt {

using framework::ValueRange;

namespace {

// Distance and spread place the microphones; a slower glide keeps a move from zipping.
constexpr framework::SmoothingKind kPlacementGlide = framework::SmoothingKind::linear(200.0f);

}  // namespace

// The brake takes its flag straight from the record, whereas the on switch follows from the mix.
// The balance is signed, with 0 at the centre.
RotaryParams::RotaryParams(const FxSettings& defaults)
    : on("Rotary On", defaults.rotary_mix > 0.0f),
      speed(enum_param("Rotary Speed", defaults.rotary_speed)),
      brake("Rotary Brake", defaults.rotary_brake),
      dist("Rotary Distance", defaults.rotary_distance,
           {.range = ValueRange::linear(0.4f, 2.0f), .smoothing = kPlacementGlide, .unit = " m"}),
      spread("Rotary Spread", defaults.rotary_spread,
             {.range = ValueRange::linear(0.0f, 180.0f), .smoothing = kPlacementGlide, .unit = "°"}),
      bal("Rotary Balance", defaults.rotary_balance, {.range = ValueRange::linear(-1.0f, 1.0f), .smoothing = kFxGlide}),
      mix(percent_param("Rotary Mix", defaults.rotary_mix)) {}

// The enclosing set's prefix keeps "dist" here, which becomes "rotary_dist", apart from the
// distortion group's "dist_" ids.
std::vector<framework::ParameterRow> RotaryParams::list_parameters() {
  return {{"on", on, ""},         {"speed", speed, ""}, {"brake", brake, ""}, {"dist", dist, ""},
          {"spread", spread, ""}, {"bal", bal, ""},     {"mix", mix, ""}};
}

}  // namespace drevolt

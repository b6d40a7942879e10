#pragma once
// Between the organ and the effect chain, once per sample: the expression gain, the thirteen
// modulation sources, the two routes, the smoothed, tempo-synced and modulated effect settings.
// Built for a rate on the main thread; process runs on the audio thread and allocates nothing.
#include <array>

#include "drevolt/flag_smoother.h"
#include "drevolt/modulation/expression_gain.h"
#include "drevolt/modulation/mod_route.h"
#include "drevolt/modulation/route_reader.h"
#include "drevolt/modulation/smoothed_fx_settings.h"
#include "drevolt/modulation/tempo_sync.h"
#include "drevolt/params/fx/fx_params.h"
#include "drevolt/params/matrix/mod_enums.h"
#include "drevolt/params/matrix/mod_matrix_params.h"
#include "drevolt/sound/fx_settings.h"

namespace drevolt {

// The controller values the stage reads.
struct ModControllers {
  float expression = 1.0f;  // controller 11, 0..1
  float mod_wheel = 0.0f;   // controller 1, 0..1
  bool pedal_down = false;
  bool pedal_latch = false;
};

using ModTargetValues = std::array<float, kModTargetCount>;

class ModulationStage {
 public:
  // Rates as ExpressionGain and FlagSmoother take them.
  explicit ModulationStage(float sample_rate);

  // Activation: a new rate; the expression gain starts at 1 again, the pedal levels stay.
  void set_sample_rate(float sample_rate);
  // Plug-in reset: the pedal levels back to 0; the expression gain keeps gliding from where it is.
  void reset() { flags_.reset(); }

  // One sample. Advances every smoother of `fx` (but the reverb pre-delay) and both route
  // amounts of `matrix` exactly once, and returns the chain input: the organ sample times the
  // expression gain, for both channels. settings() then holds this sample's effect settings.
  float process(float organ, FxParams& fx, ModMatrixParams& matrix, const ModControllers& controllers,
                float tempo_bpm);

  // The last processed sample's effect settings: smoothed, synced and modulated.
  const FxSettings& settings() const { return settings_; }

  // The last processed sample's values, by ModSource and ModTarget value; zero before the first.
  const ModSourceValues& source_values() const { return sources_; }
  const ModTargetValues& target_values() const { return targets_; }
  float expression_gain() const { return expression_.gain(); }
  const FlagSmoother& flag_smoother() const { return flags_; }

 private:
  // Stores this sample's source values; true when any one's bits moved.
  bool update_sources(const ModControllers& controllers);
  // Sets one source; true when `value` has other bits than it held.
  bool store_source(ModSource source, float value);
  // How many routes at or above one half act on each switch target.
  struct SwitchCounts {
    int speed = 0;
    int brake = 0;
  };
  // Rewrites the target values from the routes, and notes which targets they reached.
  SwitchCounts evaluate_routes(const std::array<ModRoute, 2>& routes);
  // The settings from the smoothed ones, the synced values and the routes.
  void assemble_settings(const FxParams& fx, float tempo_bpm);
  void modulate_fields(const FxParams& fx, FxSettings& settings) const;

  ExpressionGain expression_;
  FlagSmoother flags_;
  SmoothedFxSettings fx_settings_;
  TempoSync tempo_sync_;
  RouteReader routes_;
  ModSourceValues sources_{};
  ModTargetValues targets_{};
  // This sample's target of each route, 0 for a skipped route: only these can have an offset.
  std::array<uint8_t, 2> routed_{};
  // The counts evaluate_routes last gave.
  SwitchCounts switches_;
  FxSettings settings_;
};

}  // namespace drevolt

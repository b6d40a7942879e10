#include "drevolt/modulation/modulation_stage.h"

#include "drevolt/cached_result.h"
#include "drevolt/modulation/fx_target_fields.h"
#include "drevolt/params/fx/fx_mod_targets.h"
#include "drevolt/params/matrix/mod_enums.h"

namespace drevolt {

namespace {

constexpr size_t source_index(ModSource source) { return static_cast<size_t>(source); }
constexpr size_t target_index(ModTarget target) { return static_cast<size_t>(target); }

// A route switches its target when its value reaches one half.
constexpr float kSwitchThreshold = 0.5f;

RotarySpeed toggled(RotarySpeed speed) {
  switch (speed) {
    case RotarySpeed::Slow:
      return RotarySpeed::Fast;
    case RotarySpeed::Fast:
      return RotarySpeed::Slow;
    case RotarySpeed::Stop:
      break;
  }
  return RotarySpeed::Stop;
}

}  // namespace

ModulationStage::ModulationStage(float sample_rate) : expression_(sample_rate), flags_(sample_rate) {}

void ModulationStage::set_sample_rate(float sample_rate) {
  expression_ = ExpressionGain(sample_rate);
  flags_.set_sample_rate(sample_rate);
}

float ModulationStage::process(float organ, FxParams& fx, ModMatrixParams& matrix, const ModControllers& controllers,
                               float tempo_bpm) {
  const float chain_input = organ * expression_.step(controllers.expression);
  const bool sources_moved = update_sources(controllers);
  const std::array<ModRoute, 2>& routes = routes_.next(matrix);
  fx_settings_.next(fx);
  // The same routes on the same source bits give the same targets and counts as last sample.
  const bool routes_moved = sources_moved || routes_.changed();
  if (routes_moved) switches_ = evaluate_routes(routes);
  // And the same smoothed settings and synced values with them give the same settings.
  if (routes_moved || fx_settings_.changed() || tempo_sync_.inputs_moved(fx, tempo_bpm)) {
    assemble_settings(fx, tempo_bpm);
  }
  return chain_input;
}

void ModulationStage::assemble_settings(const FxParams& fx, float tempo_bpm) {
  settings_ = fx_settings_.settings();
  tempo_sync_.apply(fx, tempo_bpm, settings_);
  modulate_fields(fx, settings_);
  // An even count, two routes both past the threshold, cancels out.
  if (switches_.speed % 2 == 1) settings_.rotary_speed = toggled(settings_.rotary_speed);
  if (switches_.brake % 2 == 1) settings_.rotary_brake = !settings_.rotary_brake;
}

// Only the mod wheel and the two pedal levels carry a signal; the other sources keep their 0.
bool ModulationStage::update_sources(const ModControllers& controllers) {
  const std::array<float, 2> pedal = flags_.step(controllers.pedal_down, controllers.pedal_latch);
  const bool wheel_moved = store_source(ModSource::ModWheel, controllers.mod_wheel);
  const bool pedal_moved = store_source(ModSource::Pedal, pedal[0]);
  const bool latch_moved = store_source(ModSource::PedalLatch, pedal[1]);
  return wheel_moved || pedal_moved || latch_moved;
}

bool ModulationStage::store_source(ModSource source, float value) {
  float& held = sources_[source_index(source)];
  const bool moved = !same_bits(held, value);
  held = value;
  return moved;
}

ModulationStage::SwitchCounts ModulationStage::evaluate_routes(const std::array<ModRoute, 2>& routes) {
  // Only the targets the last sample's routes reached can hold an offset.
  for (const uint8_t target : routed_) targets_[target] = 0.0f;
  routed_ = {};
  SwitchCounts counts;
  for (size_t r = 0; r < routes.size(); ++r) {
    const ModRoute& route = routes[r];
    const std::optional<float> value = route_value(route, sources_);
    if (!value) continue;
    routed_[r] = route.target;
    targets_[route.target] += *value;
    if (*value < kSwitchThreshold) continue;
    if (route.target == target_index(ModTarget::FxRotarySpeed)) ++counts.speed;
    if (route.target == target_index(ModTarget::FxRotaryBrake)) ++counts.brake;
  }
  return counts;
}

// The base of a modulation is the smoothed and synced value; an untouched target keeps it exactly.
// Targets no route reached hold 0, so only the routed ones are looked at, each once.
void ModulationStage::modulate_fields(const FxParams& fx, FxSettings& settings) const {
  for (size_t r = 0; r < routed_.size(); ++r) {
    const size_t target = routed_[r];
    if (target < kFirstFxTarget || (r == 1 && target == routed_[0])) continue;
    const float offset = targets_[target];
    if (offset == 0.0f) continue;
    const size_t index = target - kFirstFxTarget;
    float& field = fx_target_field(settings, index);
    field = modulated_fx_value(fx, index, field, offset);
  }
}

}  // namespace drevolt

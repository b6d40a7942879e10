/*
 * Maps the effects' continuous modulation targets to the parameters they move, and applies an
 * offset to a value. fx_knob_index turns a ModTarget into an index, which selects an accessor from
 * a table, and modulated_fx_value works in that parameter's range. The table must keep ModTarget's
 * order, because position is the only link between the two.
 */
#include "drevolt/params/fx/fx_mod_targets.h"

#include <array>
#include <cassert>

#include "drevolt/safe_math.h"

namespace drevolt {

namespace {

using TargetParameter = const framework::FloatParameter& (*)(const FxParams&);

// In ModTarget order from Filter Cutoff.
constexpr std::array<TargetParameter, kFxTargetCount> kTargetParameters = {
    [](const FxParams& fx) -> const framework::FloatParameter& { return fx.filter.cutoff; },
    [](const FxParams& fx) -> const framework::FloatParameter& { return fx.filter.res; },
    [](const FxParams& fx) -> const framework::FloatParameter& { return fx.filter.mix; },
    [](const FxParams& fx) -> const framework::FloatParameter& { return fx.dist.drive; },
    [](const FxParams& fx) -> const framework::FloatParameter& { return fx.dist.tone; },
    [](const FxParams& fx) -> const framework::FloatParameter& { return fx.dist.mix; },
    [](const FxParams& fx) -> const framework::FloatParameter& { return fx.chorus.rate; },
    [](const FxParams& fx) -> const framework::FloatParameter& { return fx.chorus.depth; },
    [](const FxParams& fx) -> const framework::FloatParameter& { return fx.chorus.mix; },
    [](const FxParams& fx) -> const framework::FloatParameter& { return fx.flanger.rate; },
    [](const FxParams& fx) -> const framework::FloatParameter& { return fx.flanger.depth; },
    [](const FxParams& fx) -> const framework::FloatParameter& { return fx.flanger.fb; },
    [](const FxParams& fx) -> const framework::FloatParameter& { return fx.flanger.mix; },
    [](const FxParams& fx) -> const framework::FloatParameter& { return fx.delay.time; },
    [](const FxParams& fx) -> const framework::FloatParameter& { return fx.delay.fb; },
    [](const FxParams& fx) -> const framework::FloatParameter& { return fx.delay.mix; },
    [](const FxParams& fx) -> const framework::FloatParameter& { return fx.reverb.size; },
    [](const FxParams& fx) -> const framework::FloatParameter& { return fx.reverb.damp; },
    [](const FxParams& fx) -> const framework::FloatParameter& { return fx.reverb.mix; },
    [](const FxParams& fx) -> const framework::FloatParameter& { return fx.eq.lgain; },
    [](const FxParams& fx) -> const framework::FloatParameter& { return fx.eq.mfreq; },
    [](const FxParams& fx) -> const framework::FloatParameter& { return fx.eq.mgain; },
    [](const FxParams& fx) -> const framework::FloatParameter& { return fx.eq.hgain; },
};

}  // namespace

uint8_t fx_knob_index(ModTarget target) {
  const size_t value = static_cast<size_t>(target);
  // Target 3 gives 0 and target 25 gives 22, while 2 and 26 lie outside and give 255.
  if (value < kFirstFxTarget || value >= kFirstFxTarget + kFxTargetCount) return kNoModKnob;
  return static_cast<uint8_t>(value - kFirstFxTarget);
}

const framework::FloatParameter& fx_target_parameter(const FxParams& fx, size_t index) {
  // Callers must sort out kNoModKnob first: 255 is no valid index, and the assert checks only in
  // debug builds.
  assert(index < kFxTargetCount);
  return kTargetParameters[index](fx);
}

float modulated_fx_value(const FxParams& fx, size_t index, float value, float offset) {
  const framework::FloatParameter& parameter = fx_target_parameter(fx, index);
  // Flanger feedback runs linearly from -0.95 to 0.95, so a value of 0 sits at 0.5. An offset of
  // 0.25 moves it to 0.75, which maps back to 0.475; an offset of 0.8 is clamped at 1 and gives
  // 0.95.
  const float moved = safe_clamp(parameter.normalize(value) + offset, 0.0f, 1.0f);
  return parameter.unnormalize(moved);
}

}  // namespace drevolt

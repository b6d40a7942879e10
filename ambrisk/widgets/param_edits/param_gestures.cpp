#include "ambrisk/widgets/param_edits/param_gestures.h"

#include "ambrisk/widgets/param_edits/float_rule.h"
#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

constexpr int kFirstDivision = 1;
constexpr int kLastDivision = 12;

int division_of(float plain) {
  const int index = drevolt::saturating_cast<int>(plain);
  return index >= kFirstDivision && index <= kLastDivision ? index : 0;
}

}  // namespace

void set_float_param(ParamShell& shell, framework::FloatParameter& parameter, float normalized) {
  push_float_change(shell, parameter, normalized);
}

void set_int_param(ParamShell& shell, framework::IntParameter& parameter, float normalized) {
  const int32_t target = parameter.range().unnormalize(normalized);
  if (target == drevolt::saturating_cast<int32_t>(parameter.plain())) return;
  shell.publish(ParamEdit::set(parameter, parameter.range().normalize(target)));
}

void set_sync_param(ParamShell& shell, framework::EnumParameter& parameter, float normalized) {
  const int target = division_of(parameter.unnormalize(normalized));
  if (target == division_of(parameter.plain())) return;
  shell.publish(ParamEdit::set(parameter, parameter.normalize(static_cast<float>(target))));
}

void reset_float_param(ParamShell& shell, framework::FloatParameter& parameter) {
  shell.publish(ParamEdit::begin(parameter));
  // Judged in plain units: on a skewed range the default's normalized value need not map back onto the
  // default exactly, and a parameter at its default must get no Set.
  if (parameter.plain() != parameter.default_plain()) {
    push_float_change(shell, parameter, parameter.default_normalized());
  }
  shell.publish(ParamEdit::end(parameter));
}

void reset_sync_param(ParamShell& shell, framework::EnumParameter& parameter) {
  shell.publish(ParamEdit::begin(parameter));
  const float default_division = static_cast<float>(division_of(parameter.default_plain()));
  const int target = division_of(parameter.unnormalize(parameter.normalize(default_division)));
  if (target != division_of(parameter.plain())) {
    shell.publish(ParamEdit::set(parameter, parameter.normalize(static_cast<float>(target))));
  }
  shell.publish(ParamEdit::end(parameter));
}

}  // namespace ambrisk

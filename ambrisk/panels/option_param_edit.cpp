/*
 * Converts the picked index to float, because normalize works on plain values.
 */
#include "ambrisk/panels/option_param_edit.h"

namespace ambrisk {

ParamEdit option_param_edit(framework::ParameterRef parameter, std::size_t option_value) {
  return ParamEdit::set_with_gesture(parameter, parameter->normalize(static_cast<float>(option_value)));
}

}  // namespace ambrisk

#pragma once

// The edit a pick list makes when an option is picked: the whole gesture that sets the parameter to
// the option's value (a variant index, or an XY pad row index), normalized through the parameter's
// own range.

#include <cstddef>

#include "ambrisk/widgets/param_edits/param_edit.h"

namespace ambrisk {

ParamEdit option_param_edit(framework::ParameterRef parameter, std::size_t option_value);

}  // namespace ambrisk

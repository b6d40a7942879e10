#pragma once
// The look of the preset browser's search field: a sunken well whose border lights while it has
// the keys.
#include "toolkit/paint/looks.h"

namespace vornikel {

toolkit::TextInputLook search_field_style(const toolkit::Theme& theme, toolkit::TextInputStatus status);

}  // namespace vornikel

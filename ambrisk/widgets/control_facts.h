#pragma once

// What a control tells an operation about itself (tests, layout probes): its kind, bounds and rules, its
// texts (the label first) followed by "disabled" while it ignores input, and its colours.

#include <string>
#include <vector>

#include "toolkit/runtime/operation.h"

namespace ambrisk {

inline constexpr const char* DISABLED_FACT = "disabled";

toolkit::WidgetFacts control_facts(const char* kind, const toolkit::Rect& bounds, toolkit::SizeRules rules,
                                   std::vector<std::string> texts, bool disabled, std::vector<toolkit::Color> colors);

// Whether facts built by control_facts say the control is disabled.
bool facts_disabled(const toolkit::WidgetFacts& facts);

}  // namespace ambrisk

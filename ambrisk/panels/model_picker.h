#pragma once

// The "Model" pick list of the delay and reverb panels over the effect's type enumeration, and the
// texts of those types.

#include <array>
#include <span>
#include <string_view>

#include "ambrisk/widgets/param_edits/param_edit.h"
#include "framework/params/enum_parameter.h"
#include "toolkit/paint/color.h"
#include "toolkit/runtime/element.h"

namespace ambrisk {

inline constexpr std::array<std::string_view, 4> DELAY_MODE_TEXTS{"Digital", "Ping-Pong", "Tape", "BBD"};
inline constexpr std::array<std::string_view, 3> REVERB_TYPE_TEXTS{"Room", "Hall", "Plate"};

// One option per text, variant i for text i; a value outside them shows the first as selected.
toolkit::Element<ParamEdit> model_picker(framework::EnumParameter& type, std::span<const std::string_view> texts,
                                         toolkit::Color accent);

}  // namespace ambrisk

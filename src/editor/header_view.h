#pragma once
// The editor's header row: title, preset group with copy and paste, page tabs and scope.
#include "src/editor/editor_message.h"
#include "toolkit/runtime/element.h"

namespace vornikel {

class VornikelGui;

inline constexpr float kHeaderHeight = 44.0f;

toolkit::Element<EditorMessage> header_view(const VornikelGui& gui);

}  // namespace vornikel

#pragma once
// The editor window's tree: window background, header, page body, zone bar and on-screen keyboard,
// scaled from the base size of 900 × 580.
#include "src/editor/editor_message.h"
#include "toolkit/runtime/element.h"

namespace vornikel {

class VornikelGui;

inline constexpr float kBaseWidth = 900.0f;
inline constexpr float kBaseHeight = 580.0f;

// The UI scale for the available size, set around the build of view_contents and restored after.
toolkit::Element<EditorMessage> scaled_view_closure(const VornikelGui& gui, float width, float height);

toolkit::Element<EditorMessage> view_contents(const VornikelGui& gui);

}  // namespace vornikel

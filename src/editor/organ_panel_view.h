#pragma once
// The organ page: the current model's main panel over the shared "Vibrato", "Octave" and "Output"
// panels, and the model's "Tone" panel at the right. Stateless: built from the parameters at every view
// build; its controls send ParamEdit gestures and the model switch SetModel. Window thread.
#include "src/editor/editor_message.h"
#include "toolkit/runtime/element.h"

namespace vornikel {

class VornikelGui;

inline constexpr float kVibratoPanelWidth = 184.0f;
inline constexpr float kOutputPanelWidth = 176.0f;
inline constexpr float kTonePanelWidth = 260.0f;
inline constexpr float kOrganBottomRowHeight = 112.0f;
inline constexpr float kOrganPanelSpacing = 3.0f;

// The Compact page for a Model value of 1, else the Continental page.
toolkit::Element<EditorMessage> organ_panel_view(const VornikelGui& gui);

}  // namespace vornikel

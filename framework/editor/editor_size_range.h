#pragma once
// The logical sizes an editor takes: from the base size up to the maximum, each side on its own.
// A host window made smaller anyway keeps the base layout and shows its top-left part (the window
// shell crops it); above the base the layout grows.
#include <cstdint>

#include "framework/editor/host_context.h"

namespace framework {

struct LogicalSize {
  uint32_t width;
  uint32_t height;
  bool operator==(const LogicalSize&) const = default;
};

inline constexpr LogicalSize kEditorBaseSize{900, 580};
inline constexpr LogicalSize kEditorMaximumSize{1800, 1160};

// Each side into the range on its own: any aspect is allowed.
LogicalSize clamp_editor_size(LogicalSize size);

// A physical size at `scale` (finite, positive) as a logical one, rounded, and back.
LogicalSize to_logical(uint32_t physical_width, uint32_t physical_height, float scale);
LogicalSize to_physical(LogicalSize logical, float scale);

// A scale factor a host may set: finite and within 0.25..8.
bool usable_scale(double scale);

}  // namespace framework

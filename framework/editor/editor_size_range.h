#pragma once
// The logical sizes an editor window may take. Below the base size the layout keeps the base
// size and is cropped; above it the layout grows.
#include <cstdint>

#include "framework/editor/host_context.h"

namespace framework {

struct LogicalSize {
  uint32_t width;
  uint32_t height;
  bool operator==(const LogicalSize&) const = default;
};

inline constexpr LogicalSize kEditorBaseSize{900, 580};
inline constexpr LogicalSize kEditorMinimumSize{450, 290};
inline constexpr LogicalSize kEditorMaximumSize{1800, 1160};

// Each side into the range on its own: any aspect is allowed.
LogicalSize clamp_editor_size(LogicalSize size);

// A physical size at `scale` (finite, positive) as a logical one, rounded, and back.
LogicalSize to_logical(uint32_t physical_width, uint32_t physical_height, float scale);
LogicalSize to_physical(LogicalSize logical, float scale);

// A scale factor a host may set: finite and within 0.25..8.
bool usable_scale(double scale);

}  // namespace framework

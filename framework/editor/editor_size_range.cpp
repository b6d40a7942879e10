/*
 * Converts editor sizes between logical and physical pixels and limits logical sizes and scale
 * factors to their accepted ranges.
 */
#include "framework/editor/editor_size_range.h"

#include <algorithm>
#include <cmath>

namespace framework {
namespace {

// The clamp precedes the cast because converting a double beyond uint32_t's range is undefined.
// 900 at 1.25 gives 1125.
uint32_t scaled(uint32_t value, double factor) {
  const double result = std::round(static_cast<double>(value) * factor);
  return static_cast<uint32_t>(std::clamp(result, 0.0, 4294967295.0));
}

}  // namespace

LogicalSize clamp_editor_size(LogicalSize size) {
  return {std::clamp(size.width, kEditorBaseSize.width, kEditorMaximumSize.width),
          std::clamp(size.height, kEditorBaseSize.height, kEditorMaximumSize.height)};
}

LogicalSize to_logical(uint32_t physical_width, uint32_t physical_height, float scale) {
  return {scaled(physical_width, 1.0 / scale), scaled(physical_height, 1.0 / scale)};
}

LogicalSize to_physical(LogicalSize logical, float scale) {
  return {scaled(logical.width, scale), scaled(logical.height, scale)};
}

// Both bounds are themselves accepted.
bool usable_scale(double scale) { return std::isfinite(scale) && scale >= 0.25 && scale <= 8.0; }

}  // namespace framework

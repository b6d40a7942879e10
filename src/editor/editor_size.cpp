/*
 * Copies the host window's size and scale into the plug-in's atomics.
 */
#include "src/editor/editor_size.h"

#include <cmath>

namespace vornikel {

void store_editor_size(const framework::HostContext& host, framework::EditorSizeState& size) {
  const framework::EditorWindowSize window = host.window_size();
  // Each store is atomic by itself; the three together are not one snapshot.
  size.scale.store(window.scale, std::memory_order_relaxed);
  size.width.store(static_cast<uint32_t>(std::lround(window.width)), std::memory_order_relaxed);
  size.height.store(static_cast<uint32_t>(std::lround(window.height)), std::memory_order_relaxed);
}

}  // namespace vornikel

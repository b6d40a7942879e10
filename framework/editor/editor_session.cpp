/*
 * Keeps one editor's logical size and scale consistent between the shared size record, the host
 * context and the open window. Setters change the record or scale_ and then call publish_size,
 * which passes the result on to all three. Sizes are clamped in logical pixels and converted to
 * physical ones at the edge.
 */
#include "framework/editor/editor_session.h"

#include "framework/logging/logger.h"

namespace framework {

EditorSession::EditorSession(std::shared_ptr<EditorObject> editor, QueuedHostContext& host)
    : editor_(std::move(editor)), host_(host) {
  const float stored = editor_->size_state().scale.load(std::memory_order_relaxed);
  // The record may hold a scale outside the accepted range; to_logical divides by scale_, so only
  // a usable value is taken.
  scale_ = usable_scale(stored) ? stored : 1.0f;
  publish_size();
}

LogicalSize EditorSession::logical_size() const {
  const EditorSizeState& state = editor_->size_state();
  return clamp_editor_size({state.width.load(std::memory_order_relaxed), state.height.load(std::memory_order_relaxed)});
}

// Reads the record through the clamp and writes it back, so an out-of-range stored size is
// corrected here too.
void EditorSession::publish_size() {
  const LogicalSize logical = logical_size();
  EditorSizeState& state = editor_->size_state();
  state.width.store(logical.width, std::memory_order_relaxed);
  state.height.store(logical.height, std::memory_order_relaxed);
  state.scale.store(scale_, std::memory_order_relaxed);
  const EditorWindowSize size{.width = static_cast<float>(logical.width),
                              .height = static_cast<float>(logical.height),
                              .scale = scale_};
  host_.set_window_size(size);
  if (window_ != nullptr) window_->resize(size);
}

bool EditorSession::open(const EditorPlacement& placement, std::string& reason) {
  close();
  // Runs while no window exists, so it only refreshes the record and the host context, whose size
  // the new window is then opened with.
  publish_size();
  window_ = editor_->open(placement, host_.window_size(), host_, reason);
  return window_ != nullptr;
}

void EditorSession::close() {
  if (window_ == nullptr) return;
  // The window goes first: its destructor joins the window thread, whose last gestures still reach
  // host_. Ending open gestures or counting lost steps earlier could miss those.
  window_.reset();
  host_.end_open_gestures();
  if (const uint64_t dropped = host_.take_dropped(); dropped > 0) {
    log::writef(log::Level::Warn, "editor", "%llu gesture steps were lost: the host took none for too long",
                static_cast<unsigned long long>(dropped));
  }
}

bool EditorSession::set_scale(double scale) {
  if (!usable_scale(scale)) return false;
  scale_ = static_cast<float>(scale);
  publish_size();
  return true;
}

LogicalSize EditorSession::physical_size() const { return to_physical(logical_size(), scale_); }

LogicalSize EditorSession::adjust(uint32_t physical_width, uint32_t physical_height) const {
  // At scale 1.5, 1000x700 becomes 667x467 logical, is raised to 900x580 and returns as 1350x870.
  // Rounding twice can shift an allowed size by a pixel: 2000x1000 gives 1333x667 and then
  // 2000x1001.
  return to_physical(clamp_editor_size(to_logical(physical_width, physical_height, scale_)), scale_);
}

LogicalSize EditorSession::set_physical_size(uint32_t physical_width, uint32_t physical_height) {
  const LogicalSize logical = clamp_editor_size(to_logical(physical_width, physical_height, scale_));
  EditorSizeState& state = editor_->size_state();
  state.width.store(logical.width, std::memory_order_relaxed);
  state.height.store(logical.height, std::memory_order_relaxed);
  // Must follow the stores, since publish_size takes the size from the record.
  publish_size();
  return to_physical(logical, scale_);
}

void EditorSession::set_visible(bool visible) {
  if (window_ != nullptr) window_->set_visible(visible);
}

bool EditorSession::hand_key(const EditorKeyEvent& key) { return window_ != nullptr && window_->hand_key(key); }

}  // namespace framework

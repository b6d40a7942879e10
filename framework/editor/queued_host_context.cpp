/*
 * Turns the editor's gesture calls into queued steps for the host. Each call first looks up the
 * parameter's index by its address, and a set stores the value before its step is queued. Open
 * begins are counted per index, so that end_open_gestures can close whatever is left. The window
 * size takes a separate path, under a mutex.
 */
#include "framework/editor/queued_host_context.h"

#include <algorithm>

namespace framework {

QueuedHostContext::QueuedHostContext(ParameterServices& parameters, HostApi api, std::function<void()> wake)
    : parameters_(parameters), api_(api), wake_(std::move(wake)), open_gestures_(parameters.count(), 0) {
  for (size_t i = 0; i < parameters.count(); ++i) by_parameter_.emplace_back(&parameters.rows()[i].ref.parameter(), i);
  std::sort(by_parameter_.begin(), by_parameter_.end());
}

std::optional<size_t> QueuedHostContext::index_of(ParameterRef parameter) const {
  const Parameter* wanted = &parameter.parameter();
  const auto it = std::lower_bound(by_parameter_.begin(), by_parameter_.end(), wanted,
                                   [](const auto& entry, const Parameter* p) { return entry.first < p; });
  // lower_bound stops at the first address not below the wanted one, so an unknown parameter can
  // land on another's entry; the equality test rejects it.
  if (it == by_parameter_.end() || it->first != wanted) return std::nullopt;
  return it->second;
}

void QueuedHostContext::queue(const GestureEvent& event) {
  if (!queue_.push(event)) dropped_.fetch_add(1, std::memory_order_relaxed);
  if (wake_) wake_();
}

void QueuedHostContext::begin_gesture(ParameterRef parameter) {
  const std::optional<size_t> index = index_of(parameter);
  if (!index) return;
  ++open_gestures_[*index];
  queue({.kind = GestureEvent::Kind::Begin, .param_id = parameters_.info(*index)->id});
}

void QueuedHostContext::set_normalized(ParameterRef parameter, float normalized) {
  const std::optional<size_t> index = index_of(parameter);
  if (!index || !parameters_.set_normalized(*index, normalized)) return;
  // Both values are read back after the store, so the step carries what the parameter now holds,
  // not the raw request.
  queue({.kind = GestureEvent::Kind::Value,
         .param_id = parameters_.info(*index)->id,
         .plain = *parameters_.plain_value(*index),
         .normalized = *parameters_.normalized_value(*index)});
}

void QueuedHostContext::end_gesture(ParameterRef parameter) {
  const std::optional<size_t> index = index_of(parameter);
  // The count is unsigned: a decrement at 0 would wrap, and end_open_gestures would then queue
  // billions of ends.
  if (!index || open_gestures_[*index] == 0) return;
  --open_gestures_[*index];
  queue({.kind = GestureEvent::Kind::End, .param_id = parameters_.info(*index)->id});
}

void QueuedHostContext::end_open_gestures() {
  for (size_t i = 0; i < open_gestures_.size(); ++i) {
    // One end per unmatched begin: a count of 2 queues two ends and finishes at 0.
    for (; open_gestures_[i] > 0; --open_gestures_[i]) {
      queue({.kind = GestureEvent::Kind::End, .param_id = parameters_.info(i)->id});
    }
  }
}

EditorWindowSize QueuedHostContext::window_size() const {
  std::lock_guard lock(size_mutex_);
  return size_;
}

void QueuedHostContext::set_window_size(const EditorWindowSize& size) {
  std::lock_guard lock(size_mutex_);
  size_ = size;
}

}  // namespace framework

#pragma once

// FakeHost: the host context of editor tests. It records every gesture call in order and, as a real
// host context does, stores a set value in the parameter at once.

#include <vector>

#include "framework/editor/host_context.h"

namespace test_support {

struct GestureCall {
  enum Kind { Begin, Set, End };

  Kind kind;
  const framework::Parameter* parameter;
  float value = 0.0f;  // the normalized value of a Set, 0 otherwise

  friend bool operator==(const GestureCall&, const GestureCall&) = default;
};

class FakeHost final : public framework::HostContext {
 public:
  explicit FakeHost(framework::HostApi api = framework::HostApi::Clap, framework::EditorWindowSize size = {})
      : api_(api), size_(size) {}

  void begin_gesture(framework::ParameterRef parameter) override;
  void set_normalized(framework::ParameterRef parameter, float normalized) override;
  void end_gesture(framework::ParameterRef parameter) override;
  framework::HostApi host_api() const override { return api_; }
  framework::EditorWindowSize window_size() const override { return size_; }

  void set_window_size(framework::EditorWindowSize size) { size_ = size; }
  const std::vector<GestureCall>& calls() const { return calls_; }
  void clear() { calls_.clear(); }

 private:
  framework::HostApi api_;
  framework::EditorWindowSize size_;
  std::vector<GestureCall> calls_;
};

}  // namespace test_support

#pragma once
#include <algorithm>
#include <mutex>
#include <vector>

#include "toolkit/runtime/window_program.h"

namespace ambrisk_test {

// A program for the window tests: keeps every event and every size it was given (readable from
// the test's thread), wants a frame after every batch and draws one quad, the same every time
// until the test moves it. A deadline set from the test stays until the timer tick for it arrives.
class RecordingProgram final : public toolkit::WindowProgram {
 public:
  struct Seen {
    std::vector<toolkit::Event> events;
    std::vector<toolkit::Size> sizes;
    std::vector<float> scales;
  };

  void resize(toolkit::Size logical_size, float scale) override {
    std::lock_guard lock(mutex_);
    seen_.sizes.push_back(logical_size);
    seen_.scales.push_back(scale);
    wants_frame_ = true;
  }
  void dispatch(std::span<const toolkit::Event> events) override {
    std::lock_guard lock(mutex_);
    seen_.events.insert(seen_.events.end(), events.begin(), events.end());
    for (const toolkit::Event& event : events) {
      if (std::holds_alternative<toolkit::TimerTick>(event)) deadline_.reset();
    }
    wants_frame_ = true;
  }
  bool wants_frame() const override { return wants_frame_; }
  void draw(toolkit::Painter& painter) override {
    wants_frame_ = false;
    toolkit::Quad quad;
    {
      std::lock_guard lock(mutex_);
      quad.bounds = {quad_x_, 4, 40, 20};
    }
    painter.fill_quad(quad, toolkit::Color::rgb8(200, 40, 40));
  }
  // Where the quad's left edge goes from the next frame on.
  void move_quad(float x) {
    std::lock_guard lock(mutex_);
    quad_x_ = x;
  }
  toolkit::CursorKind cursor_kind() const override { return toolkit::CursorKind::Default; }
  std::optional<toolkit::TimePoint> next_deadline() const override {
    std::lock_guard lock(mutex_);
    return deadline_;
  }
  void set_deadline(toolkit::TimePoint deadline) {
    std::lock_guard lock(mutex_);
    deadline_ = deadline;
  }
  bool text_input_focused() const override { return false; }

  Seen seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  template <class E>
  std::size_t count() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(seen_.events.begin(), seen_.events.end(),
                                                  [](const toolkit::Event& e) { return std::holds_alternative<E>(e); }));
  }

 private:
  mutable std::mutex mutex_;
  Seen seen_;
  std::optional<toolkit::TimePoint> deadline_;
  float quad_x_ = 4.0f;
  bool wants_frame_ = true;
};

}  // namespace ambrisk_test

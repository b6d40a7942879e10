#pragma once

// EventShell: what a widget handling an event may do to the program: publish messages, capture the
// event (filters then see it as captured; later siblings still receive it) and ask for a redraw.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "toolkit/input/clock.h"

namespace toolkit {

enum class EventStatus : std::uint8_t { Ignored, Captured };

// The part of a shell that does not depend on the message type; a mapped shell shares it.
struct ShellSignals {
  TimePoint now{};  // the time the event batch is handled at (the runtime's clock)
  bool captured = false;
  bool redraw = false;
  std::optional<TimePoint> redraw_at;
};

template <class Msg>
class EventShell {
 public:
  EventShell(std::vector<Msg>& messages, ShellSignals& signals) : messages_(messages), signals_(signals) {}

  void publish(Msg message) { messages_.push_back(std::move(message)); }
  void capture() { signals_.captured = true; }
  EventStatus status() const { return signals_.captured ? EventStatus::Captured : EventStatus::Ignored; }
  // Draw the tree again at the next frame, without rebuilding the view.
  void request_redraw() { signals_.redraw = true; }
  // Draw again once `deadline` has passed (animations); the earliest request wins.
  void request_redraw_at(TimePoint deadline) {
    if (!signals_.redraw_at || deadline < *signals_.redraw_at) signals_.redraw_at = deadline;
  }
  // The clock's time for this batch: click timing and animations read it.
  TimePoint now() const { return signals_.now; }

  ShellSignals& signals() { return signals_; }

 private:
  std::vector<Msg>& messages_;
  ShellSignals& signals_;
};

}  // namespace toolkit

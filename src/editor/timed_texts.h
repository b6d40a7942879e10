#pragma once
// The header's short status and the longer notice: texts with a monotonic deadline, compared with
// the current time when the view is built. The status is dropped by the first tick past it, or by
// a timer at its deadline when no tick comes (a host that processes no audio).
#include <chrono>
#include <string>
#include <string_view>

#include "toolkit/input/clock.h"

namespace vornikel {

inline constexpr std::chrono::milliseconds kStatusLifetime{1500};
inline constexpr std::chrono::seconds kNoticeLifetime{4};

struct StatusMessage {
  std::string_view text;  // a static text
  bool error = false;
  toolkit::TimePoint deadline;

  // True while the deadline lies ahead.
  bool shown_at(toolkit::TimePoint now) const { return now < deadline; }
};

struct EditorNotice {
  std::string text;
  toolkit::TimePoint deadline;

  // True while the deadline lies ahead.
  bool shown_at(toolkit::TimePoint now) const { return now < deadline; }
};

}  // namespace vornikel

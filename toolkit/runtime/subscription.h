#pragma once

// Subscription: the event sources a program declares from its state. The runtime asks for them again
// after every update, so a source that depends on the state exists exactly while its condition holds.
//
// An event source is a RawEventFilter (it sees every event of a batch after the widgets, with the status
// they left it in, and returns an optional value) and a map that wraps the value into a message. A timer
// publishes its message once, at the first dispatch at or after its deadline; it fires again only after
// it has been absent from a subscription and declared anew. A subscription also names the keys its
// filters listen to (keys), for a host that asks which keys the program takes.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "toolkit/input/clock.h"
#include "toolkit/input/events.h"
#include "toolkit/input/key_interest.h"
#include "toolkit/runtime/event_shell.h"

namespace toolkit {

template <class T>
using RawEventFilter = std::function<std::optional<T>(const Event&, EventStatus)>;

template <class Msg>
struct EventSource {
  RawEventFilter<Msg> filter;  // the filter with its map applied
};

template <class Msg>
struct TimerSource {
  TimePoint deadline;
  Msg message;
};

template <class Msg>
class Subscription {
 public:
  // The empty batch.
  static Subscription none() { return {}; }
  static Subscription batch(std::vector<Subscription> parts) {
    Subscription result;
    for (Subscription& part : parts) {
      for (auto& source : part.sources_) result.sources_.push_back(std::move(source));
      for (auto& timer : part.timers_) result.timers_.push_back(std::move(timer));
      result.keys_ = result.keys_.with(part.keys_);
    }
    return result;
  }
  template <class T, class Map>
  static Subscription events(RawEventFilter<T> filter, Map map) {
    Subscription result;
    result.sources_.push_back({[filter = std::move(filter), map = std::move(map)](
                                   const Event& event, EventStatus status) -> std::optional<Msg> {
      std::optional<T> value = filter(event, status);
      if (!value) return std::nullopt;
      return Msg(map(std::move(*value)));
    }});
    return result;
  }
  static Subscription keys(std::span<const NamedKey> keys) {
    Subscription result;
    for (NamedKey key : keys) result.keys_ = result.keys_.with(key);
    return result;
  }
  static Subscription timer_at(TimePoint deadline, Msg message) {
    Subscription result;
    result.timers_.push_back({deadline, std::move(message)});
    return result;
  }

  // The same sources publishing f(message).
  template <class F>
  auto map(F f) && {
    using Outer = std::invoke_result_t<F, Msg>;
    auto shared = std::make_shared<F>(std::move(f));
    Subscription<Outer> result;
    for (auto& source : sources_) {
      result.sources_.push_back({[shared, filter = std::move(source.filter)](
                                     const Event& event, EventStatus status) -> std::optional<Outer> {
        std::optional<Msg> value = filter(event, status);
        if (!value) return std::nullopt;
        return (*shared)(std::move(*value));
      }});
    }
    for (auto& timer : timers_) result.timers_.push_back({timer.deadline, (*shared)(std::move(timer.message))});
    result.keys_ = keys_;
    return result;
  }

  const std::vector<EventSource<Msg>>& sources() const { return sources_; }
  const std::vector<TimerSource<Msg>>& timers() const { return timers_; }
  KeyInterest keys() const { return keys_; }

 private:
  template <class>
  friend class Subscription;
  std::vector<EventSource<Msg>> sources_;
  std::vector<TimerSource<Msg>> timers_;
  KeyInterest keys_;
};

}  // namespace toolkit

#pragma once

// Application: a program of the message, update and view kind, as four functions over its State.
//   create       builds the first state and a task (it runs once, when the window opens);
//   update       applies one message to the state and returns a task;
//   view         builds the element tree from the state (after every update);
//   subscription declares the event sources from the state (after every update).
// All four run on the window thread. Messages are copyable values.

#include <functional>
#include <utility>

#include "toolkit/runtime/element.h"
#include "toolkit/runtime/subscription.h"
#include "toolkit/runtime/task.h"

namespace toolkit {

template <class State, class Message>
struct Application {
  std::function<std::pair<State, Task<Message>>()> create;
  std::function<Task<Message>(State&, Message)> update;
  std::function<Element<Message>(const State&)> view;
  std::function<Subscription<Message>(const State&)> subscription;
};

}  // namespace toolkit

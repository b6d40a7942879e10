#pragma once
#include <string>

#include "toolkit/input/events.h"

namespace shell_demo {

// One line of the event log for an event, or empty for events the log leaves out.
std::string event_text(const toolkit::Event& event);

// "KeyZ", "Digit1", "Enter" ...: the physical key's name.
const char* physical_key_name(toolkit::PhysicalKey key);

}  // namespace shell_demo

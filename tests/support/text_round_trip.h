#pragma once
// The round trip every shown value text must make: it parses again, and the value it parses to
// shows the same text, except where that value is the one "Off" types to (an Off threshold),
// which shows "Off".
#include <cstddef>
#include <string>
#include <string_view>

#include "framework/params/parameter_services.h"

namespace test_support {

// Empty when `shown`, the text of some value of parameter `index`, makes the round trip; else
// what went wrong, for a test's message.
std::string text_round_trip_fault(const framework::ParameterServices& services, size_t index, std::string_view shown);

}  // namespace test_support

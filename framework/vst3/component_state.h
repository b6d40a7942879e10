#pragma once
#include <string_view>

#include "framework/params/parameter_services.h"
#include "framework/vst3/abi/ibstream.h"

namespace framework::vst3 {

// The component's saved state, main thread: exactly the bytes of the CLAP state (an 8-byte
// little-endian length, then the JSON) on the host's stream. False when the stream fails or, on
// load, when the state is rejected (then nothing changed).
bool write_component_state(abi::IBStream& stream, const ParameterServices& parameters, std::string_view version);
bool read_component_state(abi::IBStream& stream, ParameterServices& parameters);

}  // namespace framework::vst3

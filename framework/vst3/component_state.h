#pragma once
#include "framework/vst3/abi/ibstream.h"

namespace framework::vst3 {

// The component's saved state, main thread. It holds nothing yet: the parameter layer writes the
// same bytes as the CLAP state here. False when the stream fails.
bool write_component_state(abi::IBStream& stream);
bool read_component_state(abi::IBStream& stream);

}  // namespace framework::vst3

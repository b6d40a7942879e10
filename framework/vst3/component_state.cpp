#include "framework/vst3/component_state.h"

namespace framework::vst3 {

bool write_component_state(abi::IBStream&) { return true; }

bool read_component_state(abi::IBStream&) { return true; }

}  // namespace framework::vst3

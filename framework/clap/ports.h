#pragma once
#include "framework/clap/abi/audio_ports.h"
#include "framework/clap/abi/latency.h"
#include "framework/clap/abi/note_ports.h"

namespace framework::clap {

// The port and latency extensions of every instance; they read the instance's descriptor.
// Main thread, per the ABI; they touch no instance state.
extern const clap_plugin_audio_ports kAudioPorts;
extern const clap_plugin_note_ports kNotePorts;
extern const clap_plugin_latency kLatency;

}  // namespace framework::clap

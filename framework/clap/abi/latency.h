#pragma once
// CLAP C ABI, written by us: the latency extension of the plug-in and of the host.
#include "framework/clap/abi/host.h"
#include "framework/clap/abi/plugin.h"

namespace framework::clap {

inline constexpr char CLAP_EXT_LATENCY[] = "clap.latency";

struct clap_plugin_latency {
  uint32_t (*get)(const clap_plugin* plugin);  // in samples; main thread, while active
};

struct clap_host_latency {
  void (*changed)(const clap_host* host);
};

}  // namespace framework::clap

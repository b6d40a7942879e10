#pragma once
// CLAP C ABI, written by us: the state extension of the plug-in and of the host.
#include "framework/clap/abi/host.h"
#include "framework/clap/abi/plugin.h"
#include "framework/clap/abi/stream.h"

namespace framework::clap {

inline constexpr char CLAP_EXT_STATE[] = "clap.state";

struct clap_plugin_state {
  bool (*save)(const clap_plugin* plugin, const clap_ostream* stream);
  bool (*load)(const clap_plugin* plugin, const clap_istream* stream);
};

struct clap_host_state {
  void (*mark_dirty)(const clap_host* host);
};

}  // namespace framework::clap

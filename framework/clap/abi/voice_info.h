#pragma once
// CLAP C ABI, written by us: the voice-info extension. We do not offer it (our keys are not
// voices); the id is declared so that the adapter and its tests can name what is refused.
#include "framework/clap/abi/host.h"
#include "framework/clap/abi/plugin.h"

namespace framework::clap {

inline constexpr char CLAP_EXT_VOICE_INFO[] = "clap.voice-info";

enum : uint64_t {
  CLAP_VOICE_INFO_SUPPORTS_OVERLAPPING_NOTES = 1 << 0,
};

struct clap_voice_info {
  uint32_t voice_count;
  uint32_t voice_capacity;
  uint64_t flags;
};

struct clap_plugin_voice_info {
  bool (*get)(const clap_plugin* plugin, clap_voice_info* info);
};

struct clap_host_voice_info {
  void (*changed)(const clap_host* host);
};

}  // namespace framework::clap

#pragma once
// CLAP C ABI, written by us: the host's thread-check extension.
#include "framework/clap/abi/host.h"

namespace framework::clap {

inline constexpr char CLAP_EXT_THREAD_CHECK[] = "clap.thread-check";

struct clap_host_thread_check {
  bool (*is_main_thread)(const clap_host* host);
  bool (*is_audio_thread)(const clap_host* host);
};

}  // namespace framework::clap

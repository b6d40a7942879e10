#pragma once
#include "framework/clap/abi/thread_check.h"

namespace framework::clap {

// The host's answer to "which thread is this?", when it offers the thread-check extension.
// Without it every answer is yes: only a host that can tell is held to its threads. The adapter
// asks only inside assert, so release builds never call the host for this.
class ThreadChecker {
 public:
  // Main thread, from the plug-in's init (the host's extensions may not be asked for earlier).
  void connect(const clap_host* host);

  bool is_main_thread() const;
  bool is_audio_thread() const;

 private:
  const clap_host* host_ = nullptr;
  const clap_host_thread_check* check_ = nullptr;
};

}  // namespace framework::clap

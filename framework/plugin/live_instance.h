#pragma once
// The plug-in instances alive in the process. Services the library runs for the whole process
// (the clipboard's thread) must end before a host may unload the library: the last instance to
// go ends them, and so do CLAP deinit and VST3 ModuleExit, which call shutdown_library_services.
#include <cstddef>

namespace framework {

// Held by every Plugin: counts one instance from construction to destruction. Main thread.
class LiveInstance {
 public:
  LiveInstance();
  LiveInstance(const LiveInstance&);
  LiveInstance& operator=(const LiveInstance&) { return *this; }
  // The last instance to go calls shutdown_library_services.
  ~LiveInstance();
};

size_t live_instance_count();

// Stops and joins the threads of the process-wide services; a later use starts them anew.
// Main thread; safe to repeat, does nothing when none runs.
void shutdown_library_services() noexcept;

}  // namespace framework

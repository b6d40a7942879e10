#pragma once
#include <span>
#include <string>

#include "framework/plugin/plugin_descriptor.h"

namespace framework {

// The plug-in on its own, as the standalone host interface: built through its descriptor,
// processed by a backend's audio thread (JACK, or the dummy backend), its editor in a top-level
// window whose gestures set the parameters directly. Runs until the window is closed, or SIGINT
// or SIGTERM arrives; then the audio stops, the WAV file is finished and the status is 0 (1 when a
// write to it failed or it was removed while recording). A stop signal that comes while it waits
// for a JACK server that does not answer ends the process there, also with status 0, without
// returning. Status 1 when it cannot start (no display, no backend), 2 for a bad command line.
// Installs the logger, and ignores SIGXFSZ: a file-size limit fails a write to the WAV file, as a
// full disk does. Main thread; call before any other thread is started, so that the stop signals
// reach only its own loop.
int run_standalone(const PluginDescriptor& descriptor, const std::string& program,
                   std::span<const std::string> arguments);

}  // namespace framework

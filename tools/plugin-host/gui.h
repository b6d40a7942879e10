#pragma once
#include <string>

#include "tools/plugin-host/hosted_editor.h"

namespace plugin_host {

struct GuiOptions {
  std::string plugin_path;
  EditorPlacement placement;  // the parent is the host's own window
  bool audio = false;         // run the audio thread
  double sample_rate = 48000.0;
  uint32_t block_frames = 256;
};

// The gui command: the plug-in's editor in a top-level host window, driven by commands read
// line by line from standard input:
//   open | close | size <width> <height> | get-size | values | set <id> <plain> | png <file> |
//   wav <file> <frames> | destroy-window | quit
// Every gesture step the plug-in sends is logged on standard output with its thread, as is the
// outcome of each command. Returns the process's exit status.
int run_gui(const GuiOptions& options);

}  // namespace plugin_host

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
  uint32_t instances = 1;  // of the one plug-in, each in a host window of its own
};

// The gui command: the plug-in's editor in a top-level host window, driven by commands read
// line by line from standard input:
//   open | close | size <width> <height> | window-size <width> <height> | scale <factor> | show |
//   hide | key <code> <character> | get-size | values | set <id> <plain> | png <file> |
//   wav <file> <frames> | destroy-window | quit
// (`size` asks the editor and gives the host window the size it took; `window-size` sizes the
// host window alone. A png after open, size, scale or show first waits, for a while at most, until
// the editor has drawn what was asked.)
// Every gesture step the plug-in sends is logged on standard output with its thread, as is the
// outcome of each command. With several instances, a command starts with the number of the
// instance it is for (from 1; none means the first), and each instance's lines start with its
// number ("2 gesture begin ..."); the host windows stand side by side, and one audio thread
// processes every instance in turn. Returns the process's exit status: 1 when a png or wav
// command left no file, once the session has ended.
int run_gui(const GuiOptions& options);

}  // namespace plugin_host

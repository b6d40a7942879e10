#pragma once
#include <cstdint>
#include <string>

namespace framework {

// What a top-level editor window is called. Desktops show the title, and group the windows and
// match their rules by the program's name together with the product's.
struct TopLevelNames {
  std::string title;
  std::string program;  // the running program, "vornikel-standalone"
  std::string product;  // shared by every program of the product, "Vornikel"
};

// Where an editor window opens: inside a host's window, or on its own, named, as a top-level window.
struct EditorPlacement {
  uint64_t parent = 0;  // the host's X11 window id; 0 for a top-level window
  TopLevelNames names{};  // a top-level window's only
};

}  // namespace framework

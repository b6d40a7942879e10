/*
 * Lays out the two function tables through which host and plug-in open, size and close an editor
 * window across the library boundary. Member order and types are the contract: inserting or
 * swapping a slot would make the other side call the wrong function. A host calls create first,
 * then settles scale and size, hands over its window with set_parent, and ends with destroy.
 */
#pragma once
// CLAP C ABI, written by us: the gui extension of the plug-in and of the host.
#include "framework/clap/abi/host.h"
#include "framework/clap/abi/plugin.h"

namespace framework::clap {

inline constexpr char CLAP_EXT_GUI[] = "clap.gui";
// Sizes under X11 are physical pixels; the host sets the scale.
inline constexpr char CLAP_WINDOW_API_X11[] = "x11";

using clap_xwnd = unsigned long;

struct clap_window {
  const char* api;
  // The text in api tells which member may be read; all four share one storage, so with "x11" only
  // x11 holds a meaningful value.
  union {
    void* cocoa;
    clap_xwnd x11;
    void* win32;
    void* ptr;
  };
};

struct clap_gui_resize_hints {
  bool can_resize_horizontally;
  bool can_resize_vertically;
  bool preserve_aspect_ratio;
  // This ratio counts only when preserve_aspect_ratio is true: 16 here and 9 below ask for a 16:9
  // window.
  uint32_t aspect_ratio_width;
  uint32_t aspect_ratio_height;
};

struct clap_plugin_gui {
  bool (*is_api_supported)(const clap_plugin* plugin, const char* api, bool is_floating);
  bool (*get_preferred_api)(const clap_plugin* plugin, const char** api, bool* is_floating);
  bool (*create)(const clap_plugin* plugin, const char* api, bool is_floating);
  void (*destroy)(const clap_plugin* plugin);
  bool (*set_scale)(const clap_plugin* plugin, double scale);
  bool (*get_size)(const clap_plugin* plugin, uint32_t* width, uint32_t* height);
  bool (*can_resize)(const clap_plugin* plugin);
  bool (*get_resize_hints)(const clap_plugin* plugin, clap_gui_resize_hints* hints);
  bool (*adjust_size)(const clap_plugin* plugin, uint32_t* width, uint32_t* height);
  bool (*set_size)(const clap_plugin* plugin, uint32_t width, uint32_t height);
  bool (*set_parent)(const clap_plugin* plugin, const clap_window* window);
  bool (*set_transient)(const clap_plugin* plugin, const clap_window* window);
  void (*suggest_title)(const clap_plugin* plugin, const char* title);
  bool (*show)(const clap_plugin* plugin);
  bool (*hide)(const clap_plugin* plugin);
};

struct clap_host_gui {
  void (*resize_hints_changed)(const clap_host* host);
  bool (*request_resize)(const clap_host* host, uint32_t width, uint32_t height);
  bool (*request_show)(const clap_host* host);
  bool (*request_hide)(const clap_host* host);
  void (*closed)(const clap_host* host, bool was_destroyed);
};

}  // namespace framework::clap

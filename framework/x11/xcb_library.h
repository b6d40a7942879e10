#pragma once
#include <xcb/xcb.h>

#include <memory>
#include <string>

#include "framework/x11/shared_object.h"

namespace framework {

// The libxcb functions that the clipboard and the editor window use, each named without its
// "xcb_" prefix.
#define VORNIKEL_XCB_FUNCTIONS(F)                                                                     \
  F(connect) F(disconnect) F(connection_has_error) F(get_file_descriptor) F(flush) F(generate_id)       \
  F(get_setup) F(setup_roots_iterator) F(screen_next) F(poll_for_event) F(wait_for_event)             \
  F(request_check) F(create_window) F(destroy_window) F(map_window) F(unmap_window) F(configure_window)  \
  F(change_window_attributes) F(get_geometry) F(get_geometry_reply) F(intern_atom) F(intern_atom_reply) \
  F(change_property) F(delete_property) F(get_property) F(get_property_reply) F(get_property_value)     \
  F(get_property_value_length) F(set_selection_owner) F(get_selection_owner)                           \
  F(get_selection_owner_reply) F(convert_selection) F(send_event) F(create_gc) F(free_gc) F(put_image) \
  F(grab_pointer) F(grab_pointer_reply) F(ungrab_pointer) F(set_input_focus) F(free_cursor)       \
  F(get_maximum_request_length) F(get_input_focus) F(get_input_focus_reply) F(poll_for_queued_event) F(discard_reply)

// libxcb resolved at run time. Immutable once loaded, so any thread may call through it.
class XcbLibrary {
 public:
  static constexpr const char* default_soname = "libxcb.so.1";

  // Null with `reason` set when the library or one of its functions is missing.
  static std::unique_ptr<XcbLibrary> load(std::string& reason, const char* soname = default_soname);

#define VORNIKEL_DECLARE(name) decltype(&::xcb_##name) name = nullptr;
  VORNIKEL_XCB_FUNCTIONS(VORNIKEL_DECLARE)
#undef VORNIKEL_DECLARE

 private:
  template <class Library>
  friend std::unique_ptr<Library> load_library(const char* soname, std::string& reason);
  XcbLibrary() = default;
  // Sets every function from `object_`; false, with `missing` naming the first one absent, when incomplete.
  bool resolve_functions(std::string& missing);
  std::unique_ptr<SharedObject> object_;
};

}  // namespace framework

#pragma once
#include <xcb/xcb_cursor.h>

#include <memory>
#include <string>

#include "framework/x11/shared_object.h"

namespace framework {

#define VORNIKEL_XCB_CURSOR_FUNCTIONS(F) F(context_new) F(load_cursor) F(context_free)

// libxcb-cursor (themed cursors by name) resolved at run time; functions named without "xcb_cursor_".
class XcbCursorLibrary {
 public:
  static constexpr const char* default_soname = "libxcb-cursor.so.0";

  // Null with `reason` set when the library or one of its functions is missing.
  static std::unique_ptr<XcbCursorLibrary> load(std::string& reason, const char* soname = default_soname);

#define VORNIKEL_DECLARE(name) decltype(&::xcb_cursor_##name) name = nullptr;
  VORNIKEL_XCB_CURSOR_FUNCTIONS(VORNIKEL_DECLARE)
#undef VORNIKEL_DECLARE

 private:
  template <class Library>
  friend std::unique_ptr<Library> load_library(const char* soname, std::string& reason);
  XcbCursorLibrary() = default;
  // Sets every function from `object_`; false, with `missing` naming the first one absent, when incomplete.
  bool resolve_functions(std::string& missing);
  std::unique_ptr<SharedObject> object_;
};

}  // namespace framework

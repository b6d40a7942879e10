/*
 * Loads the cursor functions through load_library, which opens the object first and then calls
 * resolve_functions, because the lookups go through `object_`.
 */
#include "framework/x11/xcb_cursor_library.h"

namespace framework {

std::unique_ptr<XcbCursorLibrary> XcbCursorLibrary::load(std::string& reason, const char* soname) {
  return load_library<XcbCursorLibrary>(soname, reason);
}

bool XcbCursorLibrary::resolve_functions(std::string& missing) {
#define VORNIKEL_RESOLVE(name) &&object_->resolve("xcb_cursor_" #name, name, missing)
  return true VORNIKEL_XCB_CURSOR_FUNCTIONS(VORNIKEL_RESOLVE);
#undef VORNIKEL_RESOLVE
}

}  // namespace framework

/*
 * Fills the table of libxcb pointers: load_library opens the object, then resolve_functions looks
 * up each listed name until one is absent.
 */
#include "framework/x11/xcb_library.h"

namespace framework {

std::unique_ptr<XcbLibrary> XcbLibrary::load(std::string& reason, const char* soname) {
  return load_library<XcbLibrary>(soname, reason);
}

bool XcbLibrary::resolve_functions(std::string& missing) {
#define VORNIKEL_RESOLVE(name) &&object_->resolve("xcb_" #name, name, missing)
  return true VORNIKEL_XCB_FUNCTIONS(VORNIKEL_RESOLVE);
#undef VORNIKEL_RESOLVE
}

}  // namespace framework

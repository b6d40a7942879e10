/*
 * Resolves the shared-memory image functions; a single absent symbol makes load_library discard
 * the whole object, so callers never receive a partial table.
 */
#include "framework/x11/xcb_shm_library.h"

namespace framework {

std::unique_ptr<XcbShmLibrary> XcbShmLibrary::load(std::string& reason, const char* soname) {
  return load_library<XcbShmLibrary>(soname, reason);
}

bool XcbShmLibrary::resolve_functions(std::string& missing) {
#define VORNIKEL_RESOLVE(name) &&object_->resolve("xcb_shm_" #name, name, missing)
  return true VORNIKEL_XCB_SHM_FUNCTIONS(VORNIKEL_RESOLVE);
#undef VORNIKEL_RESOLVE
}

}  // namespace framework

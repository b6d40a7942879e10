#include "framework/x11/xcb_shm_library.h"

namespace framework {

std::unique_ptr<XcbShmLibrary> XcbShmLibrary::load(std::string& reason, const char* soname) {
  std::unique_ptr<XcbShmLibrary> library(new XcbShmLibrary);
  library->object_ = SharedObject::open(soname, reason);
  if (!library->object_) return nullptr;
  std::string missing;
#define VORNIKEL_RESOLVE(name) &&library->object_->resolve("xcb_shm_" #name, library->name, missing)
  const bool complete = true VORNIKEL_XCB_SHM_FUNCTIONS(VORNIKEL_RESOLVE);
#undef VORNIKEL_RESOLVE
  if (!complete) {
    reason = std::string(soname) + " lacks " + missing;
    return nullptr;
  }
  return library;
}

}  // namespace framework

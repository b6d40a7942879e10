/*
 * Wraps dlopen, dlsym and dlclose behind an owning handle.
 */
#include "framework/x11/shared_object.h"

#include <dlfcn.h>

namespace framework {

std::unique_ptr<SharedObject> SharedObject::open(const char* soname, std::string& reason) {
  // RTLD_NOW makes unresolved references fail here instead of at a later call; RTLD_LOCAL keeps
  // the library's symbols out of global lookup.
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* detail = dlerror();
    reason = std::string(soname) + " cannot be loaded: " + (detail != nullptr ? detail : "unknown error");
    return nullptr;
  }
  return std::unique_ptr<SharedObject>(new SharedObject(handle));
}

SharedObject::~SharedObject() { dlclose(handle_); }

void* SharedObject::find(const char* symbol) const { return dlsym(handle_, symbol); }

}  // namespace framework

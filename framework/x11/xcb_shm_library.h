#pragma once
#include <xcb/shm.h>

#include <memory>
#include <string>

#include "framework/x11/shared_object.h"

namespace framework {

#define VORNIKEL_XCB_SHM_FUNCTIONS(F) \
  F(query_version) F(query_version_reply) F(attach_checked) F(detach) F(put_image)

// libxcb-shm (MIT shared-memory images) resolved at run time; functions named without "xcb_shm_".
class XcbShmLibrary {
 public:
  static constexpr const char* default_soname = "libxcb-shm.so.0";

  // Null with `reason` set when the library or one of its functions is missing.
  static std::unique_ptr<XcbShmLibrary> load(std::string& reason, const char* soname = default_soname);

#define VORNIKEL_DECLARE(name) decltype(&::xcb_shm_##name) name = nullptr;
  VORNIKEL_XCB_SHM_FUNCTIONS(VORNIKEL_DECLARE)
#undef VORNIKEL_DECLARE

 private:
  template <class Library>
  friend std::unique_ptr<Library> load_library(const char* soname, std::string& reason);
  XcbShmLibrary() = default;
  // Sets every function from `object_`; false, with `missing` naming the first one absent, when incomplete.
  bool resolve_functions(std::string& missing);
  std::unique_ptr<SharedObject> object_;
};

}  // namespace framework

/*
 * Opens the three keyboard libraries one after another, then fills a KeyboardLibrary's function
 * pointers from them. The caller gets either a complete object or null, and `reason` describes the
 * first failure, since nothing further is tried after it.
 */
#include "framework/x11/keyboard_library.h"

namespace framework {

std::unique_ptr<KeyboardLibrary> KeyboardLibrary::load(std::string& reason, const KeyboardSonames& sonames) {
  std::unique_ptr<KeyboardLibrary> library(new KeyboardLibrary);
  library->xkbcommon_ = SharedObject::open(sonames.xkbcommon, reason);
  if (!library->xkbcommon_) return nullptr;
  library->xkbcommon_x11_ = SharedObject::open(sonames.xkbcommon_x11, reason);
  if (!library->xkbcommon_x11_) return nullptr;
  library->xcb_xkb_ = SharedObject::open(sonames.xcb_xkb, reason);
  if (!library->xcb_xkb_) return nullptr;
  std::string missing;
  const SharedObject& core = *library->xkbcommon_;
  const SharedObject& x11 = *library->xkbcommon_x11_;
  const SharedObject& xcb = *library->xcb_xkb_;
// Each list entry becomes one more `&&` term, so context_new adds a lookup of "xkb_context_new"
// into `library->context_new`.
#define VORNIKEL_RESOLVE(name) &&core.resolve("xkb_" #name, library->name, missing)
  const bool core_complete = true VORNIKEL_XKBCOMMON_FUNCTIONS(VORNIKEL_RESOLVE);
#undef VORNIKEL_RESOLVE
#define VORNIKEL_RESOLVE(name) &&x11.resolve("xkb_x11_" #name, library->x11_##name, missing)
  // Starting from core_complete skips these lookups after an earlier failure, so `missing` keeps
  // the first absent name.
  const bool x11_complete = core_complete VORNIKEL_XKBCOMMON_X11_FUNCTIONS(VORNIKEL_RESOLVE);
#undef VORNIKEL_RESOLVE
#define VORNIKEL_RESOLVE(name) &&xcb.resolve("xcb_xkb_" #name, library->xcb_##name, missing)
  const bool complete = x11_complete VORNIKEL_XCB_XKB_FUNCTIONS(VORNIKEL_RESOLVE);
#undef VORNIKEL_RESOLVE
  if (!complete) {
    reason = "the keyboard libraries lack " + missing;
    return nullptr;
  }
  return library;
}

}  // namespace framework

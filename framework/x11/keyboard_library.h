#pragma once
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>
#include <string>

#include "framework/x11/shared_object.h"
#include "framework/x11/xcb_xkb_header.h"

namespace framework {

#define VORNIKEL_XKBCOMMON_FUNCTIONS(F)                                                              \
  F(context_new) F(context_unref) F(keymap_unref) F(state_unref) F(state_update_mask)                 \
  F(state_key_get_one_sym) F(state_key_get_utf8) F(state_mod_name_is_active) F(keysym_to_utf8)
#define VORNIKEL_XKBCOMMON_X11_FUNCTIONS(F) \
  F(setup_xkb_extension) F(get_core_keyboard_device_id) F(keymap_new_from_device) F(state_new_from_device)
#define VORNIKEL_XCB_XKB_FUNCTIONS(F) F(per_client_flags) F(per_client_flags_reply) F(select_events_aux)

struct KeyboardSonames {
  const char* xkbcommon = "libxkbcommon.so.0";
  const char* xkbcommon_x11 = "libxkbcommon-x11.so.0";
  const char* xcb_xkb = "libxcb-xkb.so.1";
};

// The keyboard stack resolved at run time: libxkbcommon (functions without "xkb_"),
// libxkbcommon-x11 (prefixed "x11_", without "xkb_x11_") and libxcb-xkb (prefixed "xcb_",
// without "xcb_xkb_"). Loaded together because a key event needs all three.
class KeyboardLibrary {
 public:
  // Null with `reason` set when a library or one of its functions is missing.
  static std::unique_ptr<KeyboardLibrary> load(std::string& reason, const KeyboardSonames& sonames = {});

#define VORNIKEL_DECLARE(name) decltype(&::xkb_##name) name = nullptr;
  VORNIKEL_XKBCOMMON_FUNCTIONS(VORNIKEL_DECLARE)
#undef VORNIKEL_DECLARE
#define VORNIKEL_DECLARE(name) decltype(&::xkb_x11_##name) x11_##name = nullptr;
  VORNIKEL_XKBCOMMON_X11_FUNCTIONS(VORNIKEL_DECLARE)
#undef VORNIKEL_DECLARE
#define VORNIKEL_DECLARE(name) decltype(&::xcb_xkb_##name) xcb_##name = nullptr;
  VORNIKEL_XCB_XKB_FUNCTIONS(VORNIKEL_DECLARE)
#undef VORNIKEL_DECLARE

 private:
  KeyboardLibrary() = default;
  std::unique_ptr<SharedObject> xkbcommon_;
  std::unique_ptr<SharedObject> xkbcommon_x11_;
  std::unique_ptr<SharedObject> xcb_xkb_;
};

}  // namespace framework

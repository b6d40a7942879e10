#pragma once
#include <xkbcommon/xkbcommon.h>

#include <cstdint>

#include "toolkit/input/keys.h"

namespace ambrisk {

// The key at a keyboard position given by its Linux evdev code (the X key code − 8), named by what
// it is on a US layout; Unidentified for positions the toolkit does not name.
toolkit::PhysicalKey physical_key_of_evdev(uint32_t evdev_code);

// The named key a key symbol stands for; NamedKey::None for keys that type a character.
toolkit::NamedKey named_key_of(xkb_keysym_t keysym);

}  // namespace ambrisk

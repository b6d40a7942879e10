#pragma once
#include <cstdint>
#include <optional>

#include "toolkit/input/keys.h"

namespace ambrisk {

// A key a VST3 host names by its virtual key code rather than by a character: the toolkit's
// named key (None for the function keys, which have no name there) and its place on the keyboard.
struct HostVirtualKey {
  toolkit::NamedKey named = toolkit::NamedKey::None;
  toolkit::PhysicalKey physical = toolkit::PhysicalKey::Unidentified;
};

// None for 0 and for the codes the editor has no use for (media keys, the numeric pad's digits,
// which come as characters).
std::optional<HostVirtualKey> host_virtual_key(int16_t code);

}  // namespace ambrisk

/*
 * Translates a VST3 virtual key code into a named key and a physical key. The function keys are
 * computed from their offset in the row; the other known codes go through a switch, and the rest
 * give no result. It is a pure lookup without state.
 */
#include "ambrisk/plugin_editor/host_virtual_key.h"

namespace ambrisk {
namespace {

using toolkit::NamedKey;
using toolkit::PhysicalKey;

// The VST3 virtual key codes: a numbered list that starts at 1 with Backspace.
enum VirtualKeyCode : int16_t {
  // These numbers are compared with what the host sends, so they cannot be renumbered; a code
  // absent here ends in the default case.
  kBack = 1,
  kTab = 2,
  kReturn = 4,
  kEscape = 6,
  kSpace = 7,
  kEnd = 9,
  kHome = 10,
  kLeft = 11,
  kUp = 12,
  kRight = 13,
  kDown = 14,
  kPageUp = 15,
  kPageDown = 16,
  kNumpadEnter = 19,
  kDelete = 22,
  kF1 = 40,
  kF12 = 51,
  kShift = 54,
  kControl = 55,
  kAlt = 56,
  kSuper = 77,
};

}  // namespace

std::optional<HostVirtualKey> host_virtual_key(int16_t code) {
  // Code 44 is 4 past kF1 and so gives F5. This relies on the toolkit's F1 to F12 being
  // consecutive and in order, as the codes are.
  if (code >= kF1 && code <= kF12) {
    return HostVirtualKey{NamedKey::None,
                          static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::F1) + (code - kF1))};
  }
  switch (code) {
    case kBack: return HostVirtualKey{NamedKey::Backspace, PhysicalKey::Backspace};
    case kTab: return HostVirtualKey{NamedKey::Tab, PhysicalKey::Tab};
    // Both Enter keys give the same name and the same place, so later code cannot tell them apart.
    case kReturn:
    case kNumpadEnter: return HostVirtualKey{NamedKey::Enter, PhysicalKey::Enter};
    case kEscape: return HostVirtualKey{NamedKey::Escape, PhysicalKey::Escape};
    case kSpace: return HostVirtualKey{NamedKey::Space, PhysicalKey::Space};
    case kEnd: return HostVirtualKey{NamedKey::End, PhysicalKey::End};
    case kHome: return HostVirtualKey{NamedKey::Home, PhysicalKey::Home};
    case kLeft: return HostVirtualKey{NamedKey::ArrowLeft, PhysicalKey::ArrowLeft};
    case kUp: return HostVirtualKey{NamedKey::ArrowUp, PhysicalKey::ArrowUp};
    case kRight: return HostVirtualKey{NamedKey::ArrowRight, PhysicalKey::ArrowRight};
    case kDown: return HostVirtualKey{NamedKey::ArrowDown, PhysicalKey::ArrowDown};
    case kPageUp: return HostVirtualKey{NamedKey::PageUp, PhysicalKey::PageUp};
    case kPageDown: return HostVirtualKey{NamedKey::PageDown, PhysicalKey::PageDown};
    case kDelete: return HostVirtualKey{NamedKey::Delete, PhysicalKey::Delete};
    // The host does not say which of a pair was pressed: the left one stands for both.
    case kShift: return HostVirtualKey{NamedKey::Shift, PhysicalKey::ShiftLeft};
    case kControl: return HostVirtualKey{NamedKey::Control, PhysicalKey::ControlLeft};
    case kAlt: return HostVirtualKey{NamedKey::Alt, PhysicalKey::AltLeft};
    case kSuper: return HostVirtualKey{NamedKey::Super, PhysicalKey::SuperLeft};
    // No result differs from a result named None: here the physical key is unknown too, and the
    // caller has only the character to go by.
    default: return std::nullopt;
  }
}

}  // namespace ambrisk

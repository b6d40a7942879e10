/*
 * Maps Linux and X key identifiers to the toolkit's two ways of naming a key. One table goes by
 * position on the keyboard and ignores the layout; the other goes by the symbol that the layout
 * and modifiers produce. The two are independent and keep no state, so one press can be looked up
 * in both and be known to just one of them. Input outside a table gives its fallback value, not an
 * error.
 */
#include "ambrisk/shell/key_translation.h"

#include <linux/input-event-codes.h>

#include <xkbcommon/xkbcommon-keysyms.h>

namespace ambrisk {

using toolkit::NamedKey;
using toolkit::PhysicalKey;

// Expects the X key code less 8: X code 38 becomes 30, which is KEY_A, whereas an unshifted 38
// would be taken for KEY_L. On a French layout the key that types "a" sits at KEY_Q and is
// reported as KeyQ.
PhysicalKey physical_key_of_evdev(uint32_t evdev_code) {
  switch (evdev_code) {
    // Letters are listed one by one because evdev numbers follow the keyboard's rows, not the
    // alphabet: KEY_A is 30, KEY_B 48 and KEY_C 46.
    case KEY_A: return PhysicalKey::KeyA;
    case KEY_B: return PhysicalKey::KeyB;
    case KEY_C: return PhysicalKey::KeyC;
    case KEY_D: return PhysicalKey::KeyD;
    case KEY_E: return PhysicalKey::KeyE;
    case KEY_F: return PhysicalKey::KeyF;
    case KEY_G: return PhysicalKey::KeyG;
    case KEY_H: return PhysicalKey::KeyH;
    case KEY_I: return PhysicalKey::KeyI;
    case KEY_J: return PhysicalKey::KeyJ;
    case KEY_K: return PhysicalKey::KeyK;
    case KEY_L: return PhysicalKey::KeyL;
    case KEY_M: return PhysicalKey::KeyM;
    case KEY_N: return PhysicalKey::KeyN;
    case KEY_O: return PhysicalKey::KeyO;
    case KEY_P: return PhysicalKey::KeyP;
    case KEY_Q: return PhysicalKey::KeyQ;
    case KEY_R: return PhysicalKey::KeyR;
    case KEY_S: return PhysicalKey::KeyS;
    case KEY_T: return PhysicalKey::KeyT;
    case KEY_U: return PhysicalKey::KeyU;
    case KEY_V: return PhysicalKey::KeyV;
    case KEY_W: return PhysicalKey::KeyW;
    case KEY_X: return PhysicalKey::KeyX;
    case KEY_Y: return PhysicalKey::KeyY;
    case KEY_Z: return PhysicalKey::KeyZ;
    // These are the digits of the main row, where KEY_0 is 11 and follows KEY_9 at 10. Keypad
    // digits have codes of their own and end up Unidentified.
    case KEY_0: return PhysicalKey::Digit0;
    case KEY_1: return PhysicalKey::Digit1;
    case KEY_2: return PhysicalKey::Digit2;
    case KEY_3: return PhysicalKey::Digit3;
    case KEY_4: return PhysicalKey::Digit4;
    case KEY_5: return PhysicalKey::Digit5;
    case KEY_6: return PhysicalKey::Digit6;
    case KEY_7: return PhysicalKey::Digit7;
    case KEY_8: return PhysicalKey::Digit8;
    case KEY_9: return PhysicalKey::Digit9;
    case KEY_GRAVE: return PhysicalKey::Backquote;
    case KEY_MINUS: return PhysicalKey::Minus;
    case KEY_EQUAL: return PhysicalKey::Equal;
    // The brace names in evdev mean the keys that type square brackets without Shift on a US
    // layout.
    case KEY_LEFTBRACE: return PhysicalKey::BracketLeft;
    case KEY_RIGHTBRACE: return PhysicalKey::BracketRight;
    case KEY_BACKSLASH: return PhysicalKey::Backslash;
    case KEY_SEMICOLON: return PhysicalKey::Semicolon;
    case KEY_APOSTROPHE: return PhysicalKey::Quote;
    case KEY_COMMA: return PhysicalKey::Comma;
    case KEY_DOT: return PhysicalKey::Period;
    case KEY_SLASH: return PhysicalKey::Slash;
    case KEY_SPACE: return PhysicalKey::Space;
    // Both Enter keys give the same value, so the result does not tell the keypad's from the main
    // one.
    case KEY_ENTER:
    case KEY_KPENTER: return PhysicalKey::Enter;
    case KEY_ESC: return PhysicalKey::Escape;
    case KEY_TAB: return PhysicalKey::Tab;
    case KEY_BACKSPACE: return PhysicalKey::Backspace;
    case KEY_DELETE: return PhysicalKey::Delete;
    case KEY_UP: return PhysicalKey::ArrowUp;
    case KEY_DOWN: return PhysicalKey::ArrowDown;
    case KEY_LEFT: return PhysicalKey::ArrowLeft;
    case KEY_RIGHT: return PhysicalKey::ArrowRight;
    case KEY_HOME: return PhysicalKey::Home;
    case KEY_END: return PhysicalKey::End;
    case KEY_PAGEUP: return PhysicalKey::PageUp;
    case KEY_PAGEDOWN: return PhysicalKey::PageDown;
    // Left and right modifiers stay distinct here, while named_key_of merges each pair.
    case KEY_LEFTSHIFT: return PhysicalKey::ShiftLeft;
    case KEY_RIGHTSHIFT: return PhysicalKey::ShiftRight;
    case KEY_LEFTCTRL: return PhysicalKey::ControlLeft;
    case KEY_RIGHTCTRL: return PhysicalKey::ControlRight;
    case KEY_LEFTALT: return PhysicalKey::AltLeft;
    // Stays AltRight even where the layout uses the key as AltGr; its symbol is then usually
    // ISO_Level3_Shift, for which named_key_of returns None.
    case KEY_RIGHTALT: return PhysicalKey::AltRight;
    case KEY_LEFTMETA: return PhysicalKey::SuperLeft;
    case KEY_RIGHTMETA: return PhysicalKey::SuperRight;
    case KEY_F1: return PhysicalKey::F1;
    case KEY_F2: return PhysicalKey::F2;
    case KEY_F3: return PhysicalKey::F3;
    case KEY_F4: return PhysicalKey::F4;
    case KEY_F5: return PhysicalKey::F5;
    case KEY_F6: return PhysicalKey::F6;
    case KEY_F7: return PhysicalKey::F7;
    case KEY_F8: return PhysicalKey::F8;
    case KEY_F9: return PhysicalKey::F9;
    case KEY_F10: return PhysicalKey::F10;
    case KEY_F11: return PhysicalKey::F11;
    case KEY_F12: return PhysicalKey::F12;
    // Catches keys such as F13, the media keys and the keypad's digits.
    default: return PhysicalKey::Unidentified;
  }
}

// Takes a symbol such as KeyReader::read returns in keysym, so the result for one key can change
// with the layout and the modifiers held.
NamedKey named_key_of(xkb_keysym_t keysym) {
  switch (keysym) {
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter: return NamedKey::Enter;
    case XKB_KEY_Escape: return NamedKey::Escape;
    // Shift with Tab commonly produces ISO_Left_Tab; without that case, tabbing backwards would
    // not be seen as Tab.
    case XKB_KEY_Tab:
    case XKB_KEY_ISO_Left_Tab: return NamedKey::Tab;
    case XKB_KEY_BackSpace: return NamedKey::Backspace;
    // The keypad sends its KP navigation symbols with Num Lock off. With it on, the same keys send
    // digits or a separator, which fall through to None.
    case XKB_KEY_Delete:
    case XKB_KEY_KP_Delete: return NamedKey::Delete;
    // Space is named although it also types a character, so a named result does not mean the press
    // has no text.
    case XKB_KEY_space: return NamedKey::Space;
    case XKB_KEY_Up:
    case XKB_KEY_KP_Up: return NamedKey::ArrowUp;
    case XKB_KEY_Down:
    case XKB_KEY_KP_Down: return NamedKey::ArrowDown;
    case XKB_KEY_Left:
    case XKB_KEY_KP_Left: return NamedKey::ArrowLeft;
    case XKB_KEY_Right:
    case XKB_KEY_KP_Right: return NamedKey::ArrowRight;
    case XKB_KEY_Home:
    case XKB_KEY_KP_Home: return NamedKey::Home;
    case XKB_KEY_End:
    case XKB_KEY_KP_End: return NamedKey::End;
    case XKB_KEY_Page_Up:
    case XKB_KEY_KP_Page_Up: return NamedKey::PageUp;
    case XKB_KEY_Page_Down:
    case XKB_KEY_KP_Page_Down: return NamedKey::PageDown;
    case XKB_KEY_Shift_L:
    case XKB_KEY_Shift_R: return NamedKey::Shift;
    case XKB_KEY_Control_L:
    case XKB_KEY_Control_R: return NamedKey::Control;
    case XKB_KEY_Alt_L:
    case XKB_KEY_Alt_R:
    // Common layouts give Meta for the Alt key while Shift is held, so both symbols count as Alt.
    case XKB_KEY_Meta_L:
    case XKB_KEY_Meta_R: return NamedKey::Alt;
    case XKB_KEY_Super_L:
    case XKB_KEY_Super_R: return NamedKey::Super;
    // Function keys land here as well as characters; physical_key_of_evdev tells F1 to F12 apart
    // by position.
    default: return NamedKey::None;
  }
}

}  // namespace ambrisk

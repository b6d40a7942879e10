/*
 * Answers what a key code means and which modifiers are held, using an xkbcommon keymap and state
 * loaded from the X server's core keyboard. Opening sets up the XKB extension, loads the keymap
 * with its state, then subscribes to keyboard changes and asks for detectable repeat. Reading keys
 * and modifiers afterwards only queries the local state and never changes it. The server's
 * notifications therefore have to be passed in for the answers to follow the keyboard.
 */
#include "ambrisk/shell/key_reader.h"

#include <cstdlib>

namespace ambrisk {

// An early return destroys the partly built reader, whose destructor releases whatever was created
// up to then.
std::unique_ptr<KeyReader> KeyReader::open(const XConnection& x, std::string& reason) {
  std::unique_ptr<KeyReader> reader(new KeyReader(x));
  const framework::KeyboardLibrary& xkb = x.keyboard();
  // Has to come first: the device and keymap queries are themselves XKB requests. It also stores
  // the event code that take_xkb_event compares against.
  if (xkb.x11_setup_xkb_extension(x.connection(), XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                  XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr,
                                  &reader->first_xkb_event_, nullptr) == 0) {
    reason = "cannot open the editor window: the X server lacks the XKB extension";
    return nullptr;
  }
  reader->context_ = xkb.context_new(XKB_CONTEXT_NO_FLAGS);
  reader->device_ = xkb.x11_get_core_keyboard_device_id(x.connection());
  // The order of the tests matters, since load_keymap uses both the context and the device id,
  // which is -1 on failure.
  if (reader->context_ == nullptr || reader->device_ < 0 || !reader->load_keymap()) {
    reason = "cannot open the editor window: the keyboard map cannot be read";
    return nullptr;
  }
  reader->select_notifications();
  reader->ask_detectable_repeat();
  return reader;
}

KeyReader::~KeyReader() {
  // Released in reverse order of creation; a member is still null if opening gave up before it was
  // made.
  if (state_ != nullptr) xkb().state_unref(state_);
  if (keymap_ != nullptr) xkb().keymap_unref(keymap_);
  if (context_ != nullptr) xkb().context_unref(context_);
}

bool KeyReader::load_keymap() {
  xkb_keymap* keymap = xkb().x11_keymap_new_from_device(context_, x_.connection(), device_, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (keymap == nullptr) return false;
  // The new pair is completed before the old one is released, so a failed reload leaves the
  // previous keymap and state in use. Both are replaced together because a state belongs to the
  // keymap it was made from.
  xkb_state* state = xkb().x11_state_new_from_device(keymap, x_.connection(), device_);
  if (state == nullptr) {
    xkb().keymap_unref(keymap);
    return false;
  }
  if (state_ != nullptr) xkb().state_unref(state_);
  if (keymap_ != nullptr) xkb().keymap_unref(keymap_);
  keymap_ = keymap;
  state_ = state;
  return true;
}

void KeyReader::select_notifications() {
  const uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY |
                          XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
  const uint16_t map_parts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
                             XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS |
                             XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_VIRTUAL_MODS |
                             XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
  const uint16_t state_parts = XCB_XKB_STATE_PART_MODIFIER_BASE | XCB_XKB_STATE_PART_MODIFIER_LATCH |
                               XCB_XKB_STATE_PART_MODIFIER_LOCK | XCB_XKB_STATE_PART_GROUP_BASE |
                               XCB_XKB_STATE_PART_GROUP_LATCH | XCB_XKB_STATE_PART_GROUP_LOCK;
  // Each detail is given twice, as the bits to change and as their new values, so the listed ones
  // are switched on and the rest stay as they were.
  xcb_xkb_select_events_details_t details{};
  details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
  details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
  details.affectState = state_parts;
  details.stateDetails = state_parts;
  xkb().xcb_select_events_aux(x_.connection(), static_cast<xcb_xkb_device_spec_t>(device_), events, 0, 0, map_parts,
                              map_parts, &details);
}

void KeyReader::ask_detectable_repeat() {
  const uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
  // The flag is passed as both mask and value. Fetching the reply waits for the server; without
  // one, detectable_repeat_ stays false.
  xcb_xkb_per_client_flags_reply_t* reply = xkb().xcb_per_client_flags_reply(
      x_.connection(), xkb().xcb_per_client_flags(x_.connection(), XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0),
      nullptr);
  if (reply == nullptr) return;
  // The reply holds the flags now in force, so this records what the server granted rather than
  // what was asked.
  detectable_repeat_ = (reply->value & flag) != 0;
  std::free(reply);
}

bool KeyReader::take_xkb_event(const xcb_generic_event_t& event) {
  // The top bit marks events sent by another client and is masked off: with a first event of 85, a
  // type of 213 also matches. XKB events share this one code and differ in xkbType.
  if ((event.response_type & 0x7f) != first_xkb_event_) return false;
  // XKB events begin with the same fields, so deviceID and xkbType can be read through this struct
  // before the kind is known.
  const auto& notify = reinterpret_cast<const xcb_xkb_state_notify_event_t&>(event);
  // Another device's event is still an XKB event, so it counts as taken but changes nothing.
  if (notify.deviceID != device_) return true;
  switch (notify.xkbType) {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
    case XCB_XKB_MAP_NOTIFY: load_keymap(); break;
    case XCB_XKB_STATE_NOTIFY:
      // The server's modifiers and groups replace the local ones whole; key presses are not fed
      // into the state separately.
      xkb().state_update_mask(state_, notify.baseMods, notify.latchedMods, notify.lockedMods,
                              static_cast<xkb_layout_index_t>(notify.baseGroup),
                              static_cast<xkb_layout_index_t>(notify.latchedGroup), notify.lockedGroup);
      break;
    default: break;
  }
  return true;
}

// With Ctrl and A held, text is the control character 0x01 while character remains "a", because
// only the first conversion applies Ctrl.
KeyReading KeyReader::read(xcb_keycode_t keycode) const {
  KeyReading reading;
  reading.keysym = xkb().state_key_get_one_sym(state_, keycode);
  char text[64];
  const int length = xkb().state_key_get_utf8(state_, keycode, text, sizeof(text));
  // The length is what the full text needs, without its terminating zero. At 64 or more the buffer
  // holds a cut text, which is dropped rather than passed on.
  if (length > 0 && static_cast<std::size_t>(length) < sizeof(text)) reading.text.assign(text, static_cast<std::size_t>(length));
  // The length counts the terminating zero.
  const int character_length = xkb().keysym_to_utf8(reading.keysym, text, sizeof(text));
  // For "é" the length is 3 and two bytes are kept; zero or a negative length leaves the character
  // empty.
  if (character_length > 1) reading.character.assign(text, static_cast<std::size_t>(character_length - 1));
  return reading;
}

uint32_t KeyReader::modifiers() const {
  struct Held {
    const char* name;
    uint32_t bit;
  };
  static constexpr Held held[] = {{XKB_MOD_NAME_SHIFT, modifier_bits::shift},
                                  {XKB_MOD_NAME_CTRL, modifier_bits::ctrl},
                                  {XKB_MOD_NAME_ALT, modifier_bits::alt},
                                  {XKB_MOD_NAME_LOGO, modifier_bits::logo}};
  uint32_t bits = 0;
  for (const Held& modifier : held) {
    // Effective covers modifiers pressed, latched or locked. A name the keymap lacks gives a
    // negative result, hence the test for more than zero. Shift with Ctrl yields 0x4 | 0x20 =
    // 0x24.
    if (xkb().state_mod_name_is_active(state_, modifier.name, XKB_STATE_MODS_EFFECTIVE) > 0) bits |= modifier.bit;
  }
  return bits;
}

}  // namespace ambrisk

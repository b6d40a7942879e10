#pragma once
// Reading a window's properties and interning atoms on a test's own X connection, as a window
// manager or a desktop reads what a program set on its windows.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace test_support {

// The atom of `name`; XCB_ATOM_NONE when `only_if_exists` and the server has none by that name.
inline xcb_atom_t intern_atom(xcb_connection_t* connection, const std::string& name, bool only_if_exists = false) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, only_if_exists, static_cast<uint16_t>(name.size()), name.c_str()),
      nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// A window's property of any type, whole up to 256 bytes; null when the server has none by that name.
// Free the reply.
inline xcb_get_property_reply_t* property_reply(xcb_connection_t* connection, uint32_t window,
                                                const std::string& name) {
  const xcb_atom_t atom = intern_atom(connection, name, true);
  if (atom == XCB_ATOM_NONE) return nullptr;
  return xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
}

// The bytes of a window's property of any format; empty when it has none.
inline std::string property_bytes(xcb_connection_t* connection, uint32_t window, const std::string& name) {
  xcb_get_property_reply_t* reply = property_reply(connection, window, name);
  std::string bytes;
  if (reply != nullptr) {
    bytes.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                 static_cast<std::size_t>(xcb_get_property_value_length(reply)));
  }
  std::free(reply);
  return bytes;
}

// The 32-bit values of a window's property, as the server hands them over: in the machine's byte
// order. Empty when it has none or it is not of 32-bit values.
inline std::vector<uint32_t> property_words(xcb_connection_t* connection, uint32_t window, const std::string& name) {
  xcb_get_property_reply_t* reply = property_reply(connection, window, name);
  std::vector<uint32_t> values;
  if (reply != nullptr && reply->format == 32) {
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    values.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return values;
}

}  // namespace test_support

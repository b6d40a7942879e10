/*
 * Writes each id byte as two hex digits, in stored order, so 0x0A gives "0A" with its zero kept.
 */
#include "tools/plugin-host/vst3/class_id_text.h"

#include <cstdint>
#include <cstdio>

namespace plugin_host {

std::string vst3_class_id_text(std::span<const char, 16> id) {
  std::string text;
  char byte[3];
  for (const char c : id) {
    // The step through uint8_t stops a negative char from widening to eight digits: 0xAB must
    // print as "AB", not "FFFFFFAB".
    std::snprintf(byte, sizeof byte, "%02X", static_cast<unsigned>(static_cast<uint8_t>(c)));
    text += byte;
  }
  return text;
}

}  // namespace plugin_host

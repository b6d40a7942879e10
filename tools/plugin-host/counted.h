#pragma once
// A count in words with its noun, which is singular for one: "1 frame", "2 frames".
#include <cstdint>
#include <string>
#include <string_view>

namespace plugin_host {

// `noun` is the singular, made plural by an "s".
inline std::string counted(uint64_t count, std::string_view noun) {
  return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

}  // namespace plugin_host

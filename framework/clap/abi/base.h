#pragma once
// CLAP C ABI, written by us: the version, id and text-size declarations every interface uses.
#include <cstdint>

namespace framework::clap {

struct clap_version {
  uint32_t major;
  uint32_t minor;
  uint32_t revision;
};

// The ABI version this adapter declares and was written against.
inline constexpr clap_version CLAP_VERSION{1, 2, 2};

using clap_id = uint32_t;
inline constexpr clap_id CLAP_INVALID_ID = UINT32_MAX;

// Capacities of the fixed text fields of port and parameter records, terminator included.
inline constexpr uint32_t CLAP_NAME_SIZE = 256;
inline constexpr uint32_t CLAP_PATH_SIZE = 1024;

}  // namespace framework::clap

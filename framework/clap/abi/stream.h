#pragma once
// CLAP C ABI, written by us: the byte streams of state save and load.
#include <cstdint>

namespace framework::clap {

// read and write return the number of bytes moved, 0 at the end of the stream, or -1 on error.
struct clap_istream {
  void* ctx;
  int64_t (*read)(const clap_istream* stream, void* buffer, uint64_t size);
};

struct clap_ostream {
  void* ctx;
  int64_t (*write)(const clap_ostream* stream, const void* buffer, uint64_t size);
};

}  // namespace framework::clap

#pragma once
#include <cstddef>

namespace framework {

// Writes `count` bytes at the descriptor's offset, going on after a short or interrupted write. How
// many reached the file: fewer, with errno set, when a write failed.
size_t write_all(int fd, const void* bytes, size_t count);

}  // namespace framework

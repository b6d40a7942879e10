/*
 * Repeats the write from where the last one stopped until every byte is out or one fails.
 */
#include "framework/standalone/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace framework {

size_t write_all(int fd, const void* bytes, size_t count) {
  size_t done = 0;
  while (done < count) {
    const ssize_t written = ::write(fd, static_cast<const unsigned char*>(bytes) + done, count - done);
    if (written < 0 && errno == EINTR) continue;
    // A return of zero sets no errno, and callers report errno.
    if (written == 0) errno = EIO;
    if (written <= 0) break;
    done += static_cast<size_t>(written);
  }
  return done;
}

}  // namespace framework

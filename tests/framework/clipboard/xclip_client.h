#pragma once
#include <memory>
#include <string>

#include "tests/support/child_process.h"

namespace test_support {

// What `xclip -o -selection clipboard -t <target>` printed, and whether it succeeded.
struct XclipPaste {
  bool succeeded = false;
  std::string text;
};

// xclip, another program on the test's X display, reading the clipboard.
XclipPaste xclip_paste(const std::string& target = "UTF8_STRING");

// xclip holding `text` on the clipboard as `target` (`xclip -i -selection clipboard`), in the
// foreground so the test can pause or end it. Serving once the constructor returns; check
// serving().
class XclipOwner {
 public:
  explicit XclipOwner(const std::string& text, const std::string& target = "UTF8_STRING");

  bool serving() const { return serving_; }
  // Stops the process (SIGSTOP): it still owns the clipboard but never answers.
  void hang();

 private:
  std::unique_ptr<ChildProcess> process_;
  bool serving_ = false;
};

}  // namespace test_support

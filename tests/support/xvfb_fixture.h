#pragma once
#include <memory>
#include <optional>
#include <string>

#include "tests/support/child_process.h"

namespace test_support {

// A private X server for one test: Xvfb on the first free display from :90, reachable through
// its local socket only, with DISPLAY pointing at it. Destroying it stops the server and puts
// DISPLAY back as it was. Anything still connected then loses its connection.
//
// Xvfb here keeps no lock file, and two of them starting on one display at once can take each
// other's socket. So each display is first reserved with a lock of our own, held while the
// server runs, and a display counts as up only once its socket accepts a connection.
class XvfbServer {
 public:
  // `screen` is Xvfb's screen geometry, width x height x depth.
  explicit XvfbServer(std::string screen = "320x240x24");
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool running() const { return server_ != nullptr; }
  // ":90" and so on; empty unless running.
  const std::string& display() const { return display_; }
  // Why the server did not start; empty while running.
  const std::string& failure() const { return failure_; }

 private:
  bool reserve_display(int number);
  bool try_display(int number);

  std::string screen_;
  int reservation_fd_ = -1;
  std::unique_ptr<ChildProcess> server_;
  std::string display_;
  std::string failure_;
  std::optional<std::string> previous_display_;
};

}  // namespace test_support

#include "tests/support/xvfb_fixture.h"

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace test_support {
namespace {

// Display numbers tried; other programs on the machine may hold some of them.
constexpr int first_display = 90;
constexpr int displays_tried = 100;
// Xvfb usually is ready within a fraction of a second; a loaded machine may take longer.
constexpr std::chrono::seconds start_limit{20};

}  // namespace

XvfbServer::XvfbServer() {
  if (const char* display = std::getenv("DISPLAY")) previous_display_ = display;
  for (int number = first_display; number < first_display + displays_tried; ++number) {
    if (try_display(number)) {
      setenv("DISPLAY", display_.c_str(), 1);
      return;
    }
    if (!failure_.empty()) return;
  }
  failure_ = "Xvfb found no free display";
}

bool XvfbServer::try_display(int number) {
  const std::string name = ":" + std::to_string(number);
  // -displayfd makes Xvfb print the display number once it accepts connections; it exits
  // instead when the display is taken.
  auto server = std::make_unique<ChildProcess>(std::vector<std::string>{
      "Xvfb", name, "-nolisten", "tcp", "-displayfd", "1", "-screen", "0", "320x240x24"});
  if (!server->started()) {
    failure_ = "Xvfb cannot be started";
    return false;
  }
  std::string announced;
  if (!server->read_line(announced, start_limit)) return false;
  const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
  if (announced != std::to_string(number) || !std::filesystem::exists(socket)) {
    failure_ = "Xvfb announced display \"" + announced + "\" without its socket " + socket;
    return false;
  }
  server_ = std::move(server);
  display_ = name;
  return true;
}

XvfbServer::~XvfbServer() {
  if (server_) {
    // SIGTERM lets Xvfb remove its lock file and socket.
    server_->send_signal(SIGTERM);
    server_->wait_for_exit();
  }
  if (previous_display_) {
    setenv("DISPLAY", previous_display_->c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

}  // namespace test_support

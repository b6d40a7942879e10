#include "tests/support/xvfb_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace test_support {
namespace {

// Display numbers tried; other programs on the machine may hold some of them.
constexpr int first_display = 90;
constexpr int displays_tried = 100;
// Xvfb usually is ready within a fraction of a second; a loaded machine may take longer.
constexpr std::chrono::seconds start_limit{20};

std::string socket_path(int number) { return "/tmp/.X11-unix/X" + std::to_string(number); }

bool accepts_connection(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof(address.sun_path) - 1);
  const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  close(fd);
  return connected;
}

}  // namespace

XvfbServer::XvfbServer(std::string screen) : screen_(std::move(screen)) {
  if (const char* display = std::getenv("DISPLAY")) previous_display_ = display;
  for (int number = first_display; number < first_display + displays_tried; ++number) {
    if (!reserve_display(number)) continue;
    if (try_display(number)) {
      setenv("DISPLAY", display_.c_str(), 1);
      return;
    }
    close(reservation_fd_);
    reservation_fd_ = -1;
    if (!failure_.empty()) return;
  }
  failure_ = "Xvfb found no free display";
}

bool XvfbServer::reserve_display(int number) {
  const std::string path = "/tmp/vornikel-xvfb-" + std::to_string(number) + ".lock";
  reservation_fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (reservation_fd_ >= 0 && flock(reservation_fd_, LOCK_EX | LOCK_NB) == 0) return true;
  if (reservation_fd_ >= 0) close(reservation_fd_);
  reservation_fd_ = -1;
  return false;
}

bool XvfbServer::try_display(int number) {
  const std::string name = ":" + std::to_string(number);
  // -displayfd makes Xvfb print the display number once it accepts connections; it exits
  // instead when the display is taken. -noreset keeps it from resetting, and dropping the
  // connections of clients on their way in, whenever its last client leaves.
  auto server = std::make_unique<ChildProcess>(std::vector<std::string>{
      "Xvfb", name, "-nolisten", "tcp", "-noreset", "-displayfd", "1", "-screen", "0", screen_});
  if (!server->started()) {
    failure_ = "Xvfb cannot be started";
    return false;
  }
  std::string announced;
  if (!server->read_line(announced, start_limit)) return false;
  // A display whose socket another server took away is not ours: try the next one.
  if (announced != std::to_string(number) || !accepts_connection(socket_path(number))) return false;
  server_ = std::move(server);
  display_ = name;
  return true;
}

XvfbServer::~XvfbServer() {
  if (server_) {
    // SIGTERM lets Xvfb remove its socket.
    server_->send_signal(SIGTERM);
    server_->wait_for_exit();
  }
  if (reservation_fd_ >= 0) close(reservation_fd_);
  if (previous_display_) {
    setenv("DISPLAY", previous_display_->c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

}  // namespace test_support

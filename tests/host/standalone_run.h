#pragma once
// vornikel-standalone as a child process for end-to-end tests: its lines, its standard error, its
// window, its WAV file.
#include <signal.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "tests/host/gui_host.h"
#include "tests/support/child_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_file.h"
#include "tests/support/wav_samples.h"
#include "tests/support/x_properties.h"

namespace test_support {

// The note the computer keyboard's A key plays at the standalone's first octave.
inline constexpr double kMiddleC = 261.63;

// Asks the window to close as a window manager does: WM_DELETE_WINDOW in a WM_PROTOCOLS message.
inline bool send_close_message(uint32_t window) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    return false;
  }
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = intern_atom(connection, "WM_PROTOCOLS");
  message.data.data32[0] = intern_atom(connection, "WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  // With no event mask the message goes to the client that made the window.
  xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  // A round trip before leaving: a request still unread when its client disconnects can be lost.
  xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
  const bool sent = reply != nullptr;
  std::free(reply);
  xcb_disconnect(connection);
  return sent;
}

// The program run with `options`: every line it printed is kept, and what it wrote to standard
// error is kept in a file of its own until it is destroyed.
class Standalone {
 public:
  explicit Standalone(std::vector<std::string> options)
      : errors_path_(temp_file("standalone-" + std::to_string(++started_) + ".err")),
        process_(arguments(std::move(options)), errors_path_) {}
  ~Standalone() { std::filesystem::remove(errors_path_); }
  Standalone(const Standalone&) = delete;
  Standalone& operator=(const Standalone&) = delete;

  // Reads its lines until one is its own line starting with `prefix`; false when none came, or a
  // line took longer than `line_wait`.
  bool wait_for(const std::string& prefix, std::chrono::milliseconds line_wait = std::chrono::seconds(20)) {
    std::string line;
    while (process_.read_line(line, line_wait)) {
      lines_ += line + "\n";
      if (line.starts_with("vornikel-standalone: " + prefix)) return true;
    }
    return false;
  }
  // The id of its window, once it is mapped, with the keyboard focus on it.
  std::optional<uint32_t> focused_window() {
    std::string found;
    const std::vector<std::string> search{"timeout", "20", "xdotool", "search", "--sync", "--onlyvisible", "--name",
                                          "^Vornikel$"};
    if (!run_program(search, &found)) return std::nullopt;
    const uint32_t id = static_cast<uint32_t>(std::stoul(found));
    if (!xdotool({"windowfocus", "--sync", std::to_string(id)})) return std::nullopt;
    return id;
  }
  void send_signal(int signal_number) { process_.send_signal(signal_number); }
  pid_t pid() const { return process_.pid(); }
  // Its exit status, after the rest of its output; -1 when that has not ended within 20 s, as it
  // is then killed: a program that hangs fails the test instead of holding it.
  int exit_status() {
    std::string rest;
    const bool ended = process_.read_all(rest, std::chrono::seconds(20));
    lines_ += rest;
    if (!ended) process_.send_signal(SIGKILL);
    return process_.wait_for_exit();
  }
  const std::string& lines() const { return lines_; }
  // What it has written to standard error so far.
  std::string errors() const {
    const std::vector<char> bytes = file_bytes(errors_path_);
    return {bytes.begin(), bytes.end()};
  }

 private:
  static std::vector<std::string> arguments(std::vector<std::string> options) {
    std::vector<std::string> argv{VORNIKEL_STANDALONE};
    argv.insert(argv.end(), options.begin(), options.end());
    return argv;
  }

  static inline int started_ = 0;  // names each one's file apart
  std::string errors_path_;
  ChildProcess process_;
  std::string lines_;
};

// Frames the WAV file holds so far (the dummy backend writes a stereo frame of 8 bytes).
inline uint64_t wav_frames(const std::string& path) {
  std::error_code error;
  const uintmax_t bytes = std::filesystem::file_size(path, error);
  return error || bytes < kFloatWavHeaderBytes ? 0 : (bytes - kFloatWavHeaderBytes) / 8;
}

}  // namespace test_support

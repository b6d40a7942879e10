#pragma once
// plugin-host gui as a child process for end-to-end editor tests, and xdotool to drive its window.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_file.h"

namespace test_support {

inline bool xdotool(const std::vector<std::string>& arguments) {
  using namespace std::chrono_literals;
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  test_support::ChildProcess process(argv);
  std::string output;
  return process.started() && process.read_all(output, 20s) && process.wait_for_exit() == 0;
}

// The window that holds the X keyboard focus, as xdotool names it (a decimal id); empty on failure.
inline std::string focused_window() {
  using namespace std::chrono_literals;
  test_support::ChildProcess process({"xdotool", "getwindowfocus", "-f"});
  std::string output;
  if (!process.started() || !process.read_all(output, 20s) || process.wait_for_exit() != 0) return {};
  while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) output.pop_back();
  return output;
}

// The pixels of a PNG file inside [x, x + width) by [y, y + height), row by row, as 0xRRGGBB;
// empty when the file cannot be read or is smaller.
inline std::vector<uint32_t> pixels_of(const std::string& path, int x, int y, int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  std::vector<uint32_t> pixels;
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && x + width <= cairo_image_surface_get_width(surface) &&
      y + height <= cairo_image_surface_get_height(surface)) {
    for (int row = y; row < y + height; ++row) {
      const auto* line = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                           row * cairo_image_surface_get_stride(surface));
      for (int column = x; column < x + width; ++column) pixels.push_back(line[column] & 0xFFFFFF);
    }
  }
  cairo_surface_destroy(surface);
  return pixels;
}

// The width and height of a PNG file; zero when it cannot be read.
inline std::pair<int, int> png_size(const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  std::pair<int, int> size{0, 0};
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    size = {cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
  }
  cairo_surface_destroy(surface);
  return size;
}

// The pixel of a PNG file at (x, y) as 0xRRGGBB, or none when the file cannot be read.
inline std::optional<uint32_t> pixel_of(const std::string& path, int x, int y) {
  const std::vector<uint32_t> pixel = pixels_of(path, x, y, 1, 1);
  if (pixel.empty()) return std::nullopt;
  return pixel.front();
}

// plugin-host gui around one plug-in file, and every line it wrote.
class GuiHost {
 public:
  explicit GuiHost(const std::string& plugin, std::vector<std::string> options = {})
      : error_path_(error_file()), process_(arguments(plugin, std::move(options)), error_path_) {}
  // A sanitizer's report, a leak included, ends the host with another status; the failure shows
  // the report, which the host wrote to its standard error.
  ~GuiHost() {
    process_.write_input("quit\n");
    const int status = process_.wait_for_exit();
    EXPECT_EQ(status, 0) << "plugin-host's standard error:\n" << standard_error();
    std::remove(error_path_.c_str());
  }

  void send(const std::string& command) { process_.write_input(command + "\n"); }
  // Reads lines until one starts with `prefix`; that line, or empty when none came in time.
  std::string wait_for(const std::string& prefix) {
    std::string line;
    while (process_.read_line(line, std::chrono::seconds(20))) {
      lines.push_back(line);
      if (line.starts_with(prefix)) return line;
    }
    return {};
  }
  // Like wait_for, but a line already read counts: for an answer from another thread, which may come
  // before or after a line the test waited for.
  std::string seen_or_wait_for(const std::string& prefix) {
    for (const std::string& line : lines) {
      if (line.starts_with(prefix)) return line;
    }
    return wait_for(prefix);
  }
  // Opens the editor of the instance whose lines start with `label` ("2 " when the host runs
  // several, empty for one); the host window's id.
  std::string open(const std::string& label = "") {
    if (count(label + "ready window ") == 0) {
      EXPECT_FALSE(wait_for(label + "ready window ").empty());
    }
    send(label + "open");
    const std::string opened = wait_for(label + "editor open ");
    EXPECT_FALSE(opened.empty()) << joined();
    return opened.substr(opened.rfind(' ') + 1);
  }
  // For a host that ends on its own, without a quit: true once its output has ended, in time.
  bool output_ended() {
    std::string rest;
    const bool ended = process_.read_all(rest, std::chrono::seconds(20));
    std::istringstream text(rest);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return ended;
  }
  std::vector<std::string> gestures(const std::string& label = "") const {
    std::vector<std::string> steps;
    for (const std::string& line : lines) {
      if (line.starts_with(label + "gesture ")) steps.push_back(line);
    }
    return steps;
  }
  size_t count(const std::string& prefix) const {
    size_t n = 0;
    for (const std::string& line : lines) n += line.starts_with(prefix);
    return n;
  }
  // What the host (and the plug-in's logger) wrote to its standard error so far.
  std::string standard_error() const {
    std::ifstream error(error_path_);
    return std::string(std::istreambuf_iterator<char>(error), {});
  }
  std::string joined() const {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
  }

  std::vector<std::string> lines;

 private:
  // A fresh file for the child's standard error, so hosts of tests run side by side never share one.
  static std::string error_file() {
    std::string path = temp_file("plugin_host_stderr_XXXXXX");
    const int fd = mkstemp(path.data());
    EXPECT_GE(fd, 0) << path;
    close(fd);
    return path;
  }
  static std::vector<std::string> arguments(const std::string& plugin, std::vector<std::string> options) {
    std::vector<std::string> argv{VORNIKEL_PLUGIN_HOST, "gui", plugin};
    argv.insert(argv.end(), options.begin(), options.end());
    return argv;
  }
  std::string error_path_;
  test_support::ChildProcess process_;
};

// One "gesture <kind> <id> [<value>] thread <name>" line of the host's log.
struct GestureStep {
  std::string kind;  // "begin", "value" or "end"
  uint32_t id = 0;
  double value = 0.0;
};

inline std::vector<GestureStep> gesture_steps(const GuiHost& host) {
  std::vector<GestureStep> steps;
  for (const std::string& line : host.gestures()) {
    std::istringstream words(line);
    std::string gesture;
    GestureStep step;
    words >> gesture >> step.kind >> step.id;
    if (step.kind == "value") words >> step.value;
    steps.push_back(step);
  }
  return steps;
}

}  // namespace test_support

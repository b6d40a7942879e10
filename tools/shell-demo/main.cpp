// shell-demo: opens the demo program in an editor window of the shell and logs every event it
// gets on standard output, one line each. Ends when its standard input ends or the window closes.
//
//   shell-demo [--parent <window id>] [--size <width>x<height>] [--scale <factor>] [--title <text>]
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ambrisk/shell/cairo_frame_canvas.h"
#include "ambrisk/shell/editor_window.h"
#include "toolkit/text/embedded_fonts.h"
#include "tools/shell-demo/demo_program.h"

namespace {

constexpr const char* usage =
    "usage: shell-demo [--parent <window id>] [--size <width>x<height>] [--scale <factor>] [--title <text>]\n";

// Starts from defaults and lets flags override them, the last one winning when a flag is repeated.
// Every flag takes a value, so a trailing flag without one fails, as does an unknown flag. The
// options may be partly filled on failure.
bool parse(int argc, char** argv, ambrisk::EditorWindowOptions& options) {
  options.logical_size = {300, 200};
  options.names = {.title = "shell-demo", .program = "shell-demo", .product = "ShellDemo"};
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (flag == "--parent") {
      // Base 0 lets the window id be given in decimal or, with a 0x prefix, in hexadecimal.
      options.parent = static_cast<uint32_t>(std::strtoul(value, nullptr, 0));
    } else if (flag == "--size") {
      float width = 0;
      float height = 0;
      // Both numbers must be read: "640x480" gives 640 and 480, while "640" matches only one and
      // is refused.
      if (std::sscanf(value, "%fx%f", &width, &height) != 2 || width < 1 || height < 1) return false;
      options.logical_size = {width, height};
    } else if (flag == "--scale") {
      options.scale = std::strtof(value, nullptr);
      // Written as a negation so that NaN is refused too, along with the 0 that strtof returns for
      // text that is no number.
      if (!(options.scale > 0)) return false;
    } else if (flag == "--title") {
      options.names.title = value;
    } else {
      return false;
    }
  }
  return true;
}

// True when standard input has ended.
bool input_ended(int timeout_ms) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  // A timeout or a failed poll counts as not ended. When the writer closes its end, poll wakes up
  // and read returns 0; bytes that do arrive are read and dropped.
  if (poll(&input, 1, timeout_ms) <= 0) return false;
  char buffer[256];
  return read(STDIN_FILENO, buffer, sizeof(buffer)) <= 0;
}

}  // namespace

int main(int argc, char** argv) {
  ambrisk::EditorWindowOptions options;
  if (!parse(argc, argv, options)) {
    std::fputs(usage, stderr);
    return 2;
  }
  toolkit::EditorWindowSettings settings;
  settings.fonts = toolkit::embedded_fonts();
  std::string reason;
  std::unique_ptr<ambrisk::EditorWindow> window = ambrisk::EditorWindow::open(
      options, std::make_unique<ambrisk::CairoFrameCanvas>(settings),
      [](const toolkit::TextMeasure&) { return std::make_unique<shell_demo::DemoProgram>(stdout); }, reason);
  if (!window) {
    std::fprintf(stderr, "shell-demo: %s\n", reason.c_str());
    return 1;
  }
  std::printf("window %u\n", window->window_id());
  // Flushed so that a process which started the demo through a pipe can read the window id right
  // away.
  std::fflush(stdout);
  // The body is empty because input_ended does the waiting: with a quiet input, a closed window is
  // noticed within about 50 ms.
  while (window->is_open() && !input_ended(50)) {
  }
  const ambrisk::FrameCounts& counts = window->counts();
  // The totals go to standard error, which keeps them out of the event log.
  std::fprintf(stderr, "shell-demo: frames recorded %llu, rasterised %llu, unchanged %llu\n",
               static_cast<unsigned long long>(counts.recorded.load()),
               static_cast<unsigned long long>(counts.rasterised.load()),
               static_cast<unsigned long long>(counts.unchanged.load()));
  return 0;
}

#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace framework {

class ClipboardService;

// How long a paste waits for each answer of the program that holds the clipboard (for a large
// text, for each of its pieces) before it gives up with an error.
inline constexpr std::chrono::milliseconds default_clipboard_timeout{1000};

// Outcomes carry the service's own description of a failure in `error`, empty on success.
struct ClipboardStatus {
  std::string error;
  bool ok() const { return error.empty(); }
};

struct ClipboardText {
  std::string text;
  std::string error;
  bool ok() const { return error.empty(); }
};

struct ClipboardOpening;

// The system clipboard for plain UTF-8 text: the X11 CLIPBOARD selection.
//
// One process-wide service serves every handle. It starts on the first open (no thread or X
// connection exists before) and runs its own thread with one X connection and one window of its
// own. A text set here stays on the clipboard after set_text has returned and after the handle
// is gone: the service keeps answering other programs until one of them takes the clipboard or
// shutdown_clipboard() runs. Closing a handle is destroying it.
//
// Threads: any; calls block their thread only until the service answers.
class Clipboard {
 public:
  // Connects the service to the X display named by DISPLAY (once per process, or again after
  // the connection broke). Fails with a reason when libxcb cannot be loaded or there is no
  // display to reach.
  static ClipboardOpening open();

  // Puts `text` on the clipboard, owned by this process from now on.
  ClipboardStatus set_text(std::string text);

  // The clipboard's text. An empty clipboard, with no owner or with an empty text, gives an
  // empty text and no error: the caller decides what emptiness means. Fails when the owner has
  // no text to offer, or when it does not answer within `timeout` (per piece of a large text).
  ClipboardText get_text(std::chrono::milliseconds timeout = default_clipboard_timeout);

 private:
  explicit Clipboard(std::shared_ptr<ClipboardService> service);
  std::shared_ptr<ClipboardService> service_;
};

struct ClipboardOpening {
  std::optional<Clipboard> clipboard;  // empty when the service could not be opened
  std::string error;
};

// Stops the clipboard service's thread, joins it and closes its X connection; the clipboard
// loses what this process put on it. Must run before the plug-in's library can be unloaded:
// the adapters call it when the last instance is destroyed, at CLAP deinit and at VST3
// ModuleExit. Main thread, never from a clipboard call. Does nothing when the service is not
// running; a later open starts it anew. Handles still alive then get errors.
void shutdown_clipboard();

}  // namespace framework

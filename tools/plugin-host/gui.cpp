#include "tools/plugin-host/gui.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "tools/plugin-host/host_window.h"
#include "tools/plugin-host/load_plugin.h"
#include "tools/plugin-host/parameter_setting.h"
#include "tools/plugin-host/wav_writer.h"

namespace plugin_host {
namespace {

constexpr auto kServePeriod = std::chrono::milliseconds(5);
// The longest a png waits for the editor to draw what it was asked to.
constexpr auto kDrawingLimit = std::chrono::seconds(2);

// The dummy audio thread: processes every instance in turn each block, paced by the clock, and
// keeps the frames of one instance that a `wav` command asked for.
class AudioThread {
 public:
  AudioThread(std::vector<HostedEditor*> editors, std::vector<GestureLog*> logs, const GuiOptions& options)
      : editors_(std::move(editors)), logs_(std::move(logs)), options_(options), thread_([this] { run(); }) {}
  ~AudioThread() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    thread_.join();
  }

  // UI thread: the next `frames` frames of the output of instance `instance`; waits for them.
  std::vector<std::vector<float>> record(size_t instance, uint64_t frames) {
    std::unique_lock lock(mutex_);
    recording_.assign(2, {});
    recorded_instance_ = instance;
    wanted_ = frames;
    recorded_.wait(lock, [this] { return wanted_ == 0; });
    return std::move(recording_);
  }

 private:
  void run() {
    for (GestureLog* log : logs_) log->audio_thread_started();
    std::vector<std::vector<float>> buffers(2 * editors_.size(), std::vector<float>(options_.block_frames));
    const auto period = std::chrono::duration<double>(options_.block_frames / options_.sample_rate);
    auto next = std::chrono::steady_clock::now();
    for (;;) {
      for (size_t i = 0; i < editors_.size(); ++i) {
        const std::array<float*, 2> outputs{buffers[2 * i].data(), buffers[2 * i + 1].data()};
        editors_[i]->process(options_.block_frames, outputs);
      }
      if (!keep(buffers)) break;
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
      std::this_thread::sleep_until(next);
    }
    for (HostedEditor* editor : editors_) editor->stop_processing();
  }

  // False once the thread is to stop.
  bool keep(const std::vector<std::vector<float>>& buffers) {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    if (wanted_ == 0) return true;
    const std::vector<float>& left = buffers[2 * recorded_instance_];
    const std::vector<float>& right = buffers[2 * recorded_instance_ + 1];
    const size_t take = std::min<uint64_t>(wanted_, left.size());
    recording_[0].insert(recording_[0].end(), left.begin(), left.begin() + static_cast<long>(take));
    recording_[1].insert(recording_[1].end(), right.begin(), right.begin() + static_cast<long>(take));
    wanted_ -= take;
    if (wanted_ == 0) recorded_.notify_all();
    return true;
  }

  std::vector<HostedEditor*> editors_;
  std::vector<GestureLog*> logs_;
  const GuiOptions& options_;
  std::mutex mutex_;
  std::condition_variable recorded_;
  bool stopping_ = false;
  size_t recorded_instance_ = 0;
  uint64_t wanted_ = 0;
  std::vector<std::vector<float>> recording_;
  std::thread thread_;
};

// One line of standard input, when one is ready within `timeout`; false at its end.
bool read_command(std::string& pending, std::vector<std::string>& lines, std::chrono::milliseconds timeout) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (poll(&input, 1, static_cast<int>(timeout.count())) <= 0) return true;
  char buffer[512];
  const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
  if (got <= 0) return false;
  pending.append(buffer, static_cast<size_t>(got));
  for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
    lines.push_back(pending.substr(0, end));
    pending.erase(0, end + 1);
  }
  return true;
}

// One instance's editor in its own host window, and the commands that drive it.
class GuiSession {
 public:
  // `serve_editors` serves every instance's editor once, as the main loop does.
  GuiSession(HostedEditor& editor, const GestureLog& log, std::unique_ptr<HostWindow> window, const GuiOptions& options,
             AudioThread* audio, size_t instance, std::function<void()> serve_editors)
      : editor_(editor),
        log_(log),
        window_(std::move(window)),
        options_(options),
        audio_(audio),
        instance_(instance),
        serve_editors_(std::move(serve_editors)) {}

  // Serves the host window; a close request closes the editor and the window, as quit does.
  void drain_window_events() {
    if (window_ == nullptr) return;
    window_->drain_events();
    if (!window_->close_requested()) return;
    editor_.close();
    window_.reset();
    closed_ = true;
    log_.say("window closed");
  }
  // Its window was closed: it takes no more commands.
  bool closed() const { return closed_; }
  // A png or wav command it carried out left no file: a script that drives the host relies on its
  // files, so the host ends with a failure.
  bool missed_a_file() const { return missed_a_file_; }

  void announce() const { log_.say("ready window " + std::to_string(window_->id())); }

  // `words` is the line after its instance number.
  void command(std::istringstream& words) {
    std::string verb;
    words >> verb;
    if (verb == "open") {
      open();
    } else if (verb == "close") {
      editor_.close();
      forget_drawing();
      log_.say("editor closed");
    } else if (verb == "values") {
      for (const ListedParameterValue& v : editor_.values()) {
        log_.say("value " + std::to_string(v.id) + " " + v.name + " " + std::to_string(v.plain));
      }
    } else if (verb == "set") {
      set(words);
    } else if (verb == "size") {
      resize(words);
    } else if (verb == "window-size") {
      resize_window_alone(words);
    } else if (verb == "get-size") {
      uint32_t width = 0;
      uint32_t height = 0;
      std::string error;
      log_.say(editor_.get_size(width, height, error) ? size_line(width, height) : "size failed: " + error);
    } else if (verb == "png") {
      png(words);
    } else if (verb == "destroy-window") {
      // As a host may do: the window goes while the editor is still in it.
      window_.reset();
      log_.say("window destroyed");
    } else if (verb == "wav") {
      wav(words);
    } else if (verb == "scale") {
      scale(words);
    } else if (verb == "key") {
      key(words);
    } else if (verb == "show" || verb == "hide") {
      std::string error;
      const bool visible = verb == "show";
      const bool done = editor_.set_visible(visible, error);
      if (done && visible) await_drawing(verb);
      if (done && !visible) forget_drawing();
      log_.say(done ? (visible ? "editor shown" : "editor hidden") : verb + " failed: " + error);
    } else if (!verb.empty()) {
      log_.say("unknown command: " + verb);
    }
  }

 private:
  void open() {
    if (window_ == nullptr) {
      log_.say("editor failed: no host window");
      return;
    }
    EditorPlacement placement = options_.placement;
    placement.parent = window_->id();
    uint32_t width = 0;
    uint32_t height = 0;
    std::string scale_error;
    std::string error;
    if (!editor_.open(placement, width, height, scale_error, error)) {
      log_.say("editor failed: " + error);
      return;
    }
    // A refusal of scale 1 changes nothing, so a view without a content scale logs no failure.
    if (!scale_error.empty() && placement.scale != 1.0f) log_.say("scale failed: " + scale_error);
    window_->resize(width, height);
    await_drawing("open");
    log_.say("editor open " + std::to_string(width) + " " + std::to_string(height) + " window " +
             std::to_string(window_->id()));
  }

  // As a host does when its window moves to a screen of another scale: the host window takes the
  // size the editor reports for it.
  void scale(std::istringstream& words) {
    float factor = 0.0f;
    uint32_t width = 0;
    uint32_t height = 0;
    std::string error = "needs a scale factor";
    if (!(words >> factor) || !editor_.set_scale(factor, width, height, error)) {
      log_.say("scale failed: " + error);
      return;
    }
    if (window_ != nullptr) window_->resize(width, height);
    await_drawing("scale");
    log_.say("editor scaled " + std::to_string(width) + " " + std::to_string(height));
  }

  static std::string size_line(uint32_t width, uint32_t height) {
    return "editor size " + std::to_string(width) + " " + std::to_string(height);
  }

  // The host window takes the size the editor took.
  void resize(std::istringstream& words) {
    uint32_t width = 0;
    uint32_t height = 0;
    words >> width >> height;
    editor_.resize(width, height);
    if (window_ != nullptr) window_->resize(width, height);
    await_drawing("size");
    log_.say(size_line(width, height));
  }

  // As a host whose window changes without asking the editor (a user dragging its corner, a
  // small screen): the editor only sees its parent's new size.
  void resize_window_alone(std::istringstream& words) {
    uint32_t width = 0;
    uint32_t height = 0;
    if (window_ == nullptr || !(words >> width >> height) || width == 0 || height == 0) {
      log_.say("window-size failed: needs a host window, a width and a height");
      return;
    }
    window_->resize(width, height);
    log_.say("window size " + std::to_string(width) + " " + std::to_string(height));
  }

  void key(std::istringstream& words) {
    int virtual_key = 0;
    unsigned character = 0;
    std::string error = "needs a virtual key code and a character code";
    std::optional<bool> taken;
    if ((words >> virtual_key >> character) && virtual_key >= 0 && virtual_key <= INT16_MAX && character <= 0xFFFF) {
      taken = editor_.hand_key(static_cast<int16_t>(virtual_key), static_cast<char16_t>(character), error);
    }
    if (!taken) {
      log_.say("key failed: " + error);
      return;
    }
    log_.say("key " + std::to_string(virtual_key) + " " + std::to_string(character) + (*taken ? "" : " not taken"));
  }

  // The id and the value as --param takes them; the line tells the value the plug-in then holds.
  void set(std::istringstream& words) {
    std::string id;
    std::string plain;
    std::string error = "needs a parameter id and a plain value";
    std::optional<ParameterValue> value;
    if (words >> id >> plain) value = parse_parameter_value(id, plain, editor_.parameters(), error);
    if (!value || !editor_.set_parameter(value->id, value->plain, error)) {
      log_.say("set failed: " + error);
      return;
    }
    log_.say("set " + std::to_string(value->id) + " " + std::to_string(held_value(*value)));
  }

  double held_value(const ParameterValue& set) {
    for (const ListedParameterValue& listed : editor_.values()) {
      if (listed.id == set.id) return listed.plain;
    }
    return set.plain;
  }

  // The next png waits until the editor has drawn what `command` asked of it: the drawing since now.
  void await_drawing(const std::string& command) {
    if (window_ == nullptr) return;
    window_->drawing().restart();
    awaited_drawing_ = command;
  }

  // The editor is to show nothing, so no png waits for it to draw what an earlier command asked.
  void forget_drawing() { awaited_drawing_.clear(); }

  void png(std::istringstream& words) {
    std::string path;
    if (!(words >> path)) {
      log_written("png", path, false, "needs a file");
      return;
    }
    if (window_ == nullptr) {
      log_.say("png failed: no host window");
      return;
    }
    wait_for_drawing();
    std::string error;
    log_written("png", path, window_->save_png(path, error), error);
  }

  // Until the editor has drawn what the last command asked and stood still, or for kDrawingLimit,
  // serving every editor meanwhile: a VST3 view draws from the host's run loop.
  void wait_for_drawing() {
    if (awaited_drawing_.empty()) return;
    const std::string command = std::exchange(awaited_drawing_, {});
    if (!window_->watches_drawing()) {
      log_.say("cannot wait for the editor to draw: the X server has no DAMAGE extension");
      return;
    }
    const DrawingWatch& drawing = window_->drawing();
    const auto deadline = DrawingWatch::Clock::now() + kDrawingLimit;
    window_->drain_events();
    while (!drawing.still(DrawingWatch::Clock::now()) && DrawingWatch::Clock::now() < deadline) {
      serve_editors_();
      window_->drain_events(kServePeriod);
    }
    if (!drawing.drawn()) {
      log_.say("the editor had not drawn " + std::to_string(kDrawingLimit.count()) + " s after " + command +
               "; png takes the window as it is");
    }
  }

  void wav(std::istringstream& words) {
    std::string path;
    uint64_t frames = 0;
    words >> path >> frames;
    if (audio_ == nullptr || path.empty() || frames == 0) {
      log_.say("wav failed: needs --audio, a file and a frame count");
      return;
    }
    std::string error;
    const bool written =
        write_float_wav(path, static_cast<uint32_t>(options_.sample_rate), audio_->record(instance_, frames), error);
    log_written("wav", path, written, error);
  }

  // The outcome of a command that writes a file.
  void log_written(const std::string& verb, const std::string& path, bool written, const std::string& error) {
    log_.say(written ? verb + " " + path : verb + " failed: " + error);
    missed_a_file_ = missed_a_file_ || !written;
  }

  HostedEditor& editor_;
  const GestureLog& log_;
  std::unique_ptr<HostWindow> window_;  // null once destroyed
  const GuiOptions& options_;
  AudioThread* audio_;
  size_t instance_;
  std::function<void()> serve_editors_;
  std::string awaited_drawing_;  // the command whose drawing the next png waits for; empty for none
  bool closed_ = false;
  bool missed_a_file_ = false;
};

// The instance a command line is for, 0-based, and the rest of the line: a leading number names
// one (from 1), none means the first. None at all for a number out of range.
std::optional<size_t> instance_of(std::istringstream& words, size_t count) {
  size_t number = 1;
  if (std::isdigit(static_cast<unsigned char>(words.str().front())) != 0 && !(words >> number)) return std::nullopt;
  if (number < 1 || number > count) return std::nullopt;
  return number - 1;
}

// False on quit.
bool command(const std::string& line, const std::vector<std::unique_ptr<GuiSession>>& sessions) {
  if (line == "quit") return false;
  if (line.empty()) return true;
  std::istringstream words(line);
  const std::optional<size_t> instance = instance_of(words, sessions.size());
  if (!instance) {
    GestureLog::line("no such instance: " + line);
    return true;
  }
  if (sessions[*instance]->closed()) {
    GestureLog::line("instance closed: " + line);
    return true;
  }
  sessions[*instance]->command(words);
  return true;
}

bool all_closed(const std::vector<std::unique_ptr<GuiSession>>& sessions) {
  return std::ranges::all_of(sessions, [](const std::unique_ptr<GuiSession>& session) { return session->closed(); });
}

// One instance per log, each activated; empty, with `error` set, on failure.
std::vector<std::unique_ptr<HostedEditor>> activated_editors(const GuiOptions& options,
                                                             const std::vector<GestureLog*>& logs, std::string& error) {
  std::vector<std::unique_ptr<HostedEditor>> editors = load_hosted_editors(options.plugin_path, logs, error);
  for (const std::unique_ptr<HostedEditor>& editor : editors) {
    if (editor->activate(options.sample_rate, options.block_frames, error)) continue;
    for (const std::unique_ptr<HostedEditor>& active : editors) active->deactivate();
    return {};
  }
  return editors;
}

// The host windows side by side, each of the size the editors open at when they take the scale;
// an editor that refuses it gives its window the size it opens at instead.
std::vector<std::unique_ptr<HostWindow>> host_windows(const GuiOptions& options, std::string& error) {
  const uint32_t width = physical_pixels(options.placement.width, options.placement.scale);
  const uint32_t height = physical_pixels(options.placement.height, options.placement.scale);
  std::vector<std::unique_ptr<HostWindow>> windows;
  for (uint32_t i = 0; i < options.instances; ++i) {
    windows.push_back(HostWindow::open(static_cast<int16_t>(i * (width + 10)), width, height, error));
    if (windows.back() == nullptr) return {};
  }
  return windows;
}

void serve(const std::vector<std::unique_ptr<HostedEditor>>& editors) {
  for (const std::unique_ptr<HostedEditor>& editor : editors) editor->serve(kServePeriod);
}

std::vector<GestureLog*> pointers_to(const std::vector<std::unique_ptr<GestureLog>>& logs) {
  std::vector<GestureLog*> pointers;
  for (const std::unique_ptr<GestureLog>& log : logs) pointers.push_back(log.get());
  return pointers;
}

}  // namespace

int run_gui(const GuiOptions& options) {
  std::vector<std::unique_ptr<GestureLog>> logs;
  for (uint32_t i = 0; i < options.instances; ++i) {
    logs.push_back(std::make_unique<GestureLog>(options.instances > 1 ? std::to_string(i + 1) + " " : ""));
  }
  std::string error;
  std::vector<std::unique_ptr<HostedEditor>> editors = activated_editors(options, pointers_to(logs), error);
  std::vector<std::unique_ptr<HostWindow>> windows = editors.empty() ? decltype(windows){} : host_windows(options, error);
  if (windows.empty()) {
    std::fprintf(stderr, "plugin-host: %s\n", error.c_str());
    return 1;
  }
  bool missed_a_file = false;
  {
    std::vector<HostedEditor*> processed;
    for (const std::unique_ptr<HostedEditor>& editor : editors) processed.push_back(editor.get());
    std::unique_ptr<AudioThread> audio =
        options.audio ? std::make_unique<AudioThread>(processed, pointers_to(logs), options) : nullptr;
    std::vector<std::unique_ptr<GuiSession>> sessions;
    for (size_t i = 0; i < editors.size(); ++i) {
      sessions.push_back(std::make_unique<GuiSession>(*editors[i], *logs[i], std::move(windows[i]), options,
                                                      audio.get(), i, [&editors] { serve(editors); }));
      sessions.back()->announce();
    }
    std::string pending;
    std::vector<std::string> lines;
    bool running = true;
    while (running && read_command(pending, lines, kServePeriod)) {
      serve(editors);
      for (const std::unique_ptr<GuiSession>& session : sessions) session->drain_window_events();
      for (const std::string& line : lines) running = running && command(line, sessions);
      lines.clear();
      running = running && !all_closed(sessions);
    }
    missed_a_file = std::ranges::any_of(
        sessions, [](const std::unique_ptr<GuiSession>& session) { return session->missed_a_file(); });
    for (const std::unique_ptr<HostedEditor>& editor : editors) {
      editor->close();
      editor->serve(kServePeriod);
    }
  }
  for (const std::unique_ptr<HostedEditor>& editor : editors) editor->deactivate();
  return missed_a_file ? 1 : 0;
}

}  // namespace plugin_host

#include "tools/plugin-host/gui.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "tools/plugin-host/host_window.h"
#include "tools/plugin-host/wav_writer.h"

namespace plugin_host {
namespace {

constexpr auto kServePeriod = std::chrono::milliseconds(5);

// The dummy audio thread: process every block, paced by the clock, and keeps the frames a `wav`
// command asked for.
class AudioThread {
 public:
  AudioThread(HostedEditor& editor, GestureLog& log, const GuiOptions& options)
      : editor_(editor), log_(log), options_(options), thread_([this] { run(); }) {}
  ~AudioThread() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    thread_.join();
  }

  // UI thread: the next `frames` frames of output; waits for them.
  std::vector<std::vector<float>> record(uint64_t frames) {
    std::unique_lock lock(mutex_);
    recording_.assign(2, {});
    wanted_ = frames;
    recorded_.wait(lock, [this] { return wanted_ == 0; });
    return std::move(recording_);
  }

 private:
  void run() {
    log_.audio_thread_started();
    std::vector<float> left(options_.block_frames);
    std::vector<float> right(options_.block_frames);
    const std::array<float*, 2> outputs{left.data(), right.data()};
    const auto period = std::chrono::duration<double>(options_.block_frames / options_.sample_rate);
    auto next = std::chrono::steady_clock::now();
    for (;;) {
      editor_.process(options_.block_frames, outputs);
      if (!keep(left, right)) break;
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
      std::this_thread::sleep_until(next);
    }
    editor_.stop_processing();
  }

  // False once the thread is to stop.
  bool keep(const std::vector<float>& left, const std::vector<float>& right) {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    if (wanted_ == 0) return true;
    const size_t take = std::min<uint64_t>(wanted_, left.size());
    recording_[0].insert(recording_[0].end(), left.begin(), left.begin() + static_cast<long>(take));
    recording_[1].insert(recording_[1].end(), right.begin(), right.begin() + static_cast<long>(take));
    wanted_ -= take;
    if (wanted_ == 0) recorded_.notify_all();
    return true;
  }

  HostedEditor& editor_;
  GestureLog& log_;
  const GuiOptions& options_;
  std::mutex mutex_;
  std::condition_variable recorded_;
  bool stopping_ = false;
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

class GuiSession {
 public:
  GuiSession(HostedEditor& editor, std::unique_ptr<HostWindow> window, const GuiOptions& options, AudioThread* audio)
      : editor_(editor), window_(std::move(window)), options_(options), audio_(audio) {}

  void drain_window_events() {
    if (window_ != nullptr) window_->drain_events();
  }

  // False on quit.
  bool command(const std::string& line) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    if (verb == "open") return open();
    if (verb == "close") {
      editor_.close();
      GestureLog::line("editor closed");
    } else if (verb == "values") {
      for (const ListedParameterValue& v : editor_.values()) {
        GestureLog::line("value " + std::to_string(v.id) + " " + v.name + " " + std::to_string(v.plain));
      }
    } else if (verb == "set") {
      set(words);
    } else if (verb == "size") {
      resize(words);
    } else if (verb == "get-size") {
      uint32_t width = 0;
      uint32_t height = 0;
      std::string error;
      GestureLog::line(editor_.get_size(width, height, error) ? size_line(width, height) : "size failed: " + error);
    } else if (verb == "png") {
      std::string path;
      words >> path;
      std::string error = "no host window";
      GestureLog::line(window_ != nullptr && window_->save_png(path, error) ? "png " + path : "png failed: " + error);
    } else if (verb == "destroy-window") {
      // As a host may do: the window goes while the editor is still in it.
      window_.reset();
      GestureLog::line("window destroyed");
    } else if (verb == "wav") {
      wav(words);
    } else if (verb == "quit") {
      return false;
    } else if (!verb.empty()) {
      GestureLog::line("unknown command: " + verb);
    }
    return true;
  }

 private:
  bool open() {
    if (window_ == nullptr) {
      GestureLog::line("editor failed: no host window");
      return true;
    }
    EditorPlacement placement = options_.placement;
    placement.parent = window_->id();
    uint32_t width = 0;
    uint32_t height = 0;
    std::string error;
    if (!editor_.open(placement, width, height, error)) {
      GestureLog::line("editor failed: " + error);
      return true;
    }
    window_->resize(width, height);
    GestureLog::line("editor open " + std::to_string(width) + " " + std::to_string(height) + " window " +
                     std::to_string(window_->id()));
    return true;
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
    GestureLog::line(size_line(width, height));
  }

  void set(std::istringstream& words) {
    uint32_t id = 0;
    double plain = 0.0;
    std::string error = "needs a parameter id and a plain value";
    if (!(words >> id >> plain) || !editor_.set_parameter(id, plain, error)) {
      GestureLog::line("set failed: " + error);
      return;
    }
    GestureLog::line("set " + std::to_string(id) + " " + std::to_string(plain));
  }

  void wav(std::istringstream& words) {
    std::string path;
    uint64_t frames = 0;
    words >> path >> frames;
    if (audio_ == nullptr || path.empty() || frames == 0) {
      GestureLog::line("wav failed: needs --audio, a file and a frame count");
      return;
    }
    std::string error;
    const bool written = write_float_wav(path, static_cast<uint32_t>(options_.sample_rate), audio_->record(frames), error);
    GestureLog::line(written ? "wav " + path : "wav failed: " + error);
  }

  HostedEditor& editor_;
  std::unique_ptr<HostWindow> window_;  // null once destroyed
  const GuiOptions& options_;
  AudioThread* audio_;
};

}  // namespace

int run_gui(const GuiOptions& options) {
  GestureLog log;
  std::string error;
  std::unique_ptr<HostedEditor> editor = load_hosted_editor(options.plugin_path, log, error);
  if (editor == nullptr || !editor->activate(options.sample_rate, options.block_frames, error)) {
    std::fprintf(stderr, "plugin-host: %s\n", error.c_str());
    return 1;
  }
  std::unique_ptr<HostWindow> window = HostWindow::open(
      static_cast<uint32_t>(options.placement.width * options.placement.scale),
      static_cast<uint32_t>(options.placement.height * options.placement.scale), error);
  if (window == nullptr) {
    std::fprintf(stderr, "plugin-host: %s\n", error.c_str());
    return 1;
  }
  {
    std::unique_ptr<AudioThread> audio =
        options.audio ? std::make_unique<AudioThread>(*editor, log, options) : nullptr;
    GestureLog::line("ready window " + std::to_string(window->id()));
    GuiSession session(*editor, std::move(window), options, audio.get());
    std::string pending;
    std::vector<std::string> lines;
    bool running = true;
    while (running && read_command(pending, lines, kServePeriod)) {
      editor->serve(kServePeriod);
      session.drain_window_events();
      for (const std::string& line : lines) running = running && session.command(line);
      lines.clear();
    }
    editor->close();
    editor->serve(kServePeriod);
  }
  editor->deactivate();
  return 0;
}

}  // namespace plugin_host

#include "framework/standalone/standalone_host.h"

#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>

#include "framework/editor/editor_session.h"
#include "framework/editor/queued_host_context.h"
#include "framework/logging/logger.h"
#include "framework/standalone/dummy_backend.h"
#include "framework/standalone/jack_backend.h"
#include "framework/standalone/jack_messages.h"
#include "framework/standalone/standalone_options.h"
#include "framework/standalone/standalone_processor.h"
#include "framework/standalone/wav_file_writer.h"

namespace framework {
namespace {

// How often the main loop looks at the window, the backend and the waiting signals.
constexpr std::chrono::milliseconds kPollPeriod{20};

sigset_t stop_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

// Blocked in this thread and in every thread started after, the stop signals wait until the
// main loop takes them: nothing runs inside a signal handler.
void hold_stop_signals() {
  const sigset_t set = stop_signals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

// The stop signal that arrived within `wait`, or 0.
int stop_signal_within(std::chrono::milliseconds wait) {
  const sigset_t set = stop_signals();
  const timespec timeout{.tv_sec = 0, .tv_nsec = std::chrono::nanoseconds(wait).count()};
  const int signal_number = sigtimedwait(&set, nullptr, &timeout);
  return signal_number > 0 ? signal_number : 0;
}

class StandaloneHost {
 public:
  StandaloneHost(const PluginDescriptor& descriptor, std::string program, StandaloneOptions options)
      : descriptor_(descriptor), program_(std::move(program)), options_(std::move(options)) {}

  int run() {
    if (!create_plugin() || !start_audio() || !open_window()) return 1;
    say("running");
    const std::string ended_by = run_until_stopped();
    say("stopping: " + ended_by);
    const int status = stop();
    return audio_failed_ ? 1 : status;
  }

 private:
  void say(const std::string& text) const {
    std::printf("%s: %s\n", program_.c_str(), text.c_str());
    std::fflush(stdout);
  }
  void complain(const std::string& text) const { std::fprintf(stderr, "%s: %s\n", program_.c_str(), text.c_str()); }

  bool create_plugin() {
    plugin_ = descriptor_.create();
    if (plugin_ == nullptr) {
      complain("the descriptor created no plug-in");
      return false;
    }
    parameters_ = std::make_unique<ParameterServices>(plugin_->parameters());
    parameters_->set_changed_callback([plugin = plugin_.get()] { plugin->parameters_changed(); });
    processor_ = std::make_unique<StandaloneProcessor>(*plugin_, *parameters_);
    editor_ = plugin_->editor();
    std::string reason = "the plug-in has no editor";
    if (editor_ == nullptr || !editor_->can_open(reason)) {
      complain(reason);
      return false;
    }
    return true;
  }

  bool start_audio() {
    std::string error;
    if (!options_.dummy) {
      jack_messages::route(program_);
      backend_ = JackBackend::connect(std::string(descriptor_.name), *processor_, error);
      if (backend_ == nullptr) say(error + ": using the dummy backend");
    }
    if (backend_ == nullptr && !options_.wav_path.empty()) {
      wav_ = WavFileWriter::create(options_.wav_path, static_cast<uint32_t>(DummyBackend::kSampleRate), 2, error);
      if (wav_ == nullptr) {
        complain(error);
        return false;
      }
    }
    if (backend_ == nullptr) {
      auto dummy = std::make_unique<DummyBackend>(*processor_, wav_.get());
      if (wav_ != nullptr) recorder_ = dummy.get();
      backend_ = std::move(dummy);
    }
    return activate_and_start();
  }

  bool activate_and_start() {
    std::string error = "the plug-in refused the backend's sample rate";
    if (!processor_->activate(backend_->sample_rate()) || !backend_->start(error)) {
      complain(error);
      return false;
    }
    say(backend_->description());
    return true;
  }

  bool open_window() {
    context_ = std::make_unique<QueuedHostContext>(*parameters_, HostApi::Standalone, nullptr);
    session_ = std::make_unique<EditorSession>(editor_, *context_);
    std::string reason;
    if (!session_->open({.names = window_names()}, reason)) {
      complain(reason);
      backend_->stop();
      return false;
    }
    return true;
  }

  // The window is titled with the product's name; desktops group it by the program's name and
  // the product's.
  TopLevelNames window_names() const {
    const std::string product(descriptor_.name);
    return {.title = product, .program = program_, .product = product};
  }

  // What ended the loop.
  std::string run_until_stopped() {
    for (;;) {
      // No host takes the gesture steps: the values are in the parameters already.
      context_->drain([](const GestureEvent&) {});
      if (!session_->window_open()) return "the window was closed";
      if (backend_->lost() && !fall_back_to_dummy()) {
        audio_failed_ = true;
        return "no backend";
      }
      tell_where_recording_stopped();
      if (const int signal_number = stop_signal_within(kPollPeriod)) {
        return signal_number == SIGINT ? "SIGINT" : "SIGTERM";
      }
    }
  }

  // Once, when the WAV file took no more: the audio thread cannot say it.
  void tell_where_recording_stopped() {
    if (recorder_ == nullptr || recording_stop_told_) return;
    const WavFileWriter::Append recording = recorder_->recording();
    if (recording == WavFileWriter::Append::Appended) return;
    recording_stop_told_ = true;
    char seconds[32];
    std::snprintf(seconds, sizeof(seconds), "%.1f",
                  static_cast<double>(recorder_->recorded_frames()) / DummyBackend::kSampleRate);
    // A failed write's reason comes with the file's finish.
    complain(recording == WavFileWriter::Append::Full
                 ? std::string("recording stopped at the WAV format's limit after ") + seconds + " seconds"
                 : std::string("recording stopped after ") + seconds + " seconds: a write to the WAV file failed");
  }

  bool fall_back_to_dummy() {
    say("the JACK server shut down: using the dummy backend");
    backend_->stop();
    backend_ = std::make_unique<DummyBackend>(*processor_, nullptr);
    return activate_and_start();
  }

  int stop() {
    session_->close();
    backend_->stop();
    tell_where_recording_stopped();
    std::string error;
    if (wav_ != nullptr && !wav_->finish(error)) {
      complain(error);
      return 1;
    }
    say("stopped");
    return 0;
  }

  const PluginDescriptor& descriptor_;
  const std::string program_;
  const StandaloneOptions options_;
  bool audio_failed_ = false;
  // Destroyed in reverse: the window before the audio, the audio before the plug-in.
  std::unique_ptr<Plugin> plugin_;
  std::unique_ptr<ParameterServices> parameters_;
  std::unique_ptr<StandaloneProcessor> processor_;
  std::shared_ptr<EditorObject> editor_;
  std::unique_ptr<WavFileWriter> wav_;
  std::unique_ptr<AudioBackend> backend_;
  DummyBackend* recorder_ = nullptr;  // backend_, when it writes wav_
  bool recording_stop_told_ = false;
  std::unique_ptr<QueuedHostContext> context_;
  std::unique_ptr<EditorSession> session_;
};

}  // namespace

int run_standalone(const PluginDescriptor& descriptor, const std::string& program,
                   std::span<const std::string> arguments) {
  // Under a file-size limit the write past it then fails (EFBIG) and the recording says so, as after
  // any failed write, instead of the signal ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  hold_stop_signals();
  log::install();
  std::string error;
  const std::optional<StandaloneOptions> options = parse_standalone_options(arguments, error);
  if (!options || options->help) {
    if (!options) std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
    std::fprintf(options ? stdout : stderr, kStandaloneUsage, program.c_str());
    return options ? 0 : 2;
  }
  try {
    return StandaloneHost(descriptor, program, *options).run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
    return 1;
  }
}

}  // namespace framework

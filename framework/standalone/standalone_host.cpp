#include "framework/standalone/standalone_host.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "framework/editor/editor_session.h"
#include "framework/editor/queued_host_context.h"
#include "framework/logging/logger.h"
#include "framework/standalone/dummy_backend.h"
#include "framework/standalone/jack_backend.h"
#include "framework/standalone/jack_messages.h"
#include "framework/standalone/standalone_options.h"
#include "framework/standalone/standalone_processor.h"
#include "framework/standalone/stop_signals.h"
#include "framework/standalone/wav_file_writer.h"

namespace framework {
namespace {

// How often the main loop looks at the window, the backend and the waiting signals.
constexpr std::chrono::milliseconds kPollPeriod{20};
// A server that answers does so well within this; a call into libjack that takes longer is said,
// as the program shows nothing else meanwhile.
constexpr std::chrono::seconds kJackAnswerWait{2};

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
      ask_jack([&] { backend_ = JackBackend::connect(std::string(descriptor_.name), *processor_, error); });
      on_jack_ = backend_ != nullptr;
      if (!on_jack_) say(error + ": using the dummy backend");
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
    if (!processor_->activate(backend_->sample_rate()) || !start_backend(error)) {
      complain(error);
      stop_backend();
      return false;
    }
    say(backend_->description());
    return true;
  }

  bool start_backend(std::string& error) {
    if (!on_jack_) return backend_->start(error);
    bool started = false;
    ask_jack([&] { started = backend_->start(error); });
    return started;
  }

  void stop_backend() {
    if (on_jack_) {
      ask_jack([this] { backend_->stop(); });
    } else {
      backend_->stop();
    }
  }

  // A call into libjack waits for the server, which may never answer (a stopped one, say): a long
  // wait is said once, and a stop signal meanwhile ends the program at once. The call's thread
  // cannot be joined, nor what it uses destroyed under it, so the process ends without unwinding,
  // its lines written out.
  void ask_jack(std::function<void()> call) {
    const int signal_number = call_taking_stop_signals(
        std::move(call), kJackAnswerWait, [this] { say("waiting for the JACK server to answer (Ctrl-C stops)"); });
    if (signal_number == 0) return;
    say(std::string("stopping: ") + stop_signal_name(signal_number) + " while waiting for the JACK server");
    std::fflush(nullptr);
    std::_Exit(0);
  }

  bool open_window() {
    context_ = std::make_unique<QueuedHostContext>(*parameters_, HostApi::Standalone, nullptr);
    session_ = std::make_unique<EditorSession>(editor_, *context_);
    std::string reason;
    if (!session_->open({.names = window_names()}, reason)) {
      complain(reason);
      stop_backend();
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
      if (const int signal_number = stop_signal_within(kPollPeriod)) return stop_signal_name(signal_number);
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
    stop_backend();
    on_jack_ = false;
    backend_ = std::make_unique<DummyBackend>(*processor_, nullptr);
    return activate_and_start();
  }

  int stop() {
    session_->close();
    stop_backend();
    tell_where_recording_stopped();
    if (wav_ != nullptr && !finish_recording()) return 1;
    say("stopped");
    return 0;
  }

  // False, having said why, when a write to the WAV file failed or the file was removed meanwhile.
  bool finish_recording() {
    const bool removed = wav_->removed();
    std::string error;
    const bool finished = wav_->finish(error);
    if (!finished) complain(error);
    if (removed) complain(options_.wav_path + " was removed while recording");
    return finished && !removed;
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
  bool on_jack_ = false;  // backend_ is a JackBackend, whose calls wait for the server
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

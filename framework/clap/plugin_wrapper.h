#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "framework/blocks/block_splitter.h"
#include "framework/clap/abi/host.h"
#include "framework/clap/abi/params.h"
#include "framework/clap/abi/plugin.h"
#include "framework/clap/abi/process.h"
#include "framework/clap/gui_editor.h"
#include "framework/clap/plain_value_sink.h"
#include "framework/clap/thread_checker.h"
#include "framework/params/parameter_services.h"
#include "framework/plugin/plugin_descriptor.h"

namespace framework::clap {

// One CLAP plug-in instance around one product Plugin. The host holds abi(); every entry point
// finds the wrapper through plugin_data, checks the call and its lifecycle, and forwards.
// Main-thread calls that are wrong get one log line; audio-thread ones are counted and reported
// from the main thread at deactivation, since the audio thread must not log.
class PluginWrapper {
 public:
  // Main thread, from the factory. `descriptor` and `clap_descriptor` outlive the wrapper.
  PluginWrapper(const clap_host* host, const PluginDescriptor& descriptor,
                const clap_plugin_descriptor* clap_descriptor);
  PluginWrapper(const PluginWrapper&) = delete;
  PluginWrapper& operator=(const PluginWrapper&) = delete;

  const clap_plugin* abi() const { return &abi_; }
  const PluginDescriptor& descriptor() const { return descriptor_; }
  // For the extensions' debug assertions.
  const ThreadChecker& threads() const { return threads_; }
  // The product's parameters as the host sees them; null until init has succeeded.
  ParameterServices* parameters() const { return parameters_.get(); }
  // The product's editor; null when it has none or before init has succeeded.
  GuiEditor* editor() const { return editor_.get(); }
  // The params extension's flush: the host's value events, applied at once, and the editor's
  // gesture steps handed out. Main thread, or the audio thread while active (never during
  // process); after init.
  void flush(const clap_input_events* events, const clap_output_events* out) noexcept;
  // After a state load: the host should read every value again. Main thread.
  void ask_host_to_rescan_values() noexcept;

  // The wrapper behind a host's plug-in pointer; null (logged as `call`, at trace level from the
  // audio thread) when the pointer is not one of ours.
  static PluginWrapper* from(const clap_plugin* plugin, const char* call, bool audio_thread = false) noexcept;

 private:
  enum class Stage { Created, Initialized, Active, Processing };

  bool init() noexcept;
  void destroy() noexcept;
  bool activate(double sample_rate) noexcept;
  void deactivate() noexcept;
  void end_activation() noexcept;
  bool start_processing() noexcept;
  void stop_processing() noexcept;
  void reset() noexcept;
  clap_process_status process(const clap_process& process) noexcept;
  const void* get_extension(const char* id) noexcept;
  void on_main_thread() noexcept;

  bool connect_parameters() noexcept;
  bool connect_editor() noexcept;
  bool output_channels(const clap_process& process, uint32_t& channel_count, float* const*& channels) noexcept;
  void collect_events(const clap_input_events* events) noexcept;
  // Converts the host's events in their order and hands each one taken to `take`; counts a list
  // that cannot be read as a bad call, and a missing or malformed event as malformed.
  template <typename Take>
  void take_events(const clap_input_events* events, Take&& take) noexcept;
  void report_audio_problems() noexcept;

  static const clap_plugin kCallbacks;

  clap_plugin abi_;
  const clap_host* host_;
  const PluginDescriptor& descriptor_;
  ThreadChecker threads_;
  std::unique_ptr<Plugin> product_;
  std::unique_ptr<ParameterServices> parameters_;
  std::unique_ptr<PlainValueSink> value_sink_;
  const clap_host_params* host_params_ = nullptr;  // when the host offers it
  std::unique_ptr<GuiEditor> editor_;
  // Large and fixed; lives inside the heap-allocated wrapper.
  BlockSplitter splitter_;
  // Written by the host's main thread and by the audio thread between blocks, one at a time.
  std::atomic<Stage> stage_{Stage::Created};
  // Audio-thread problems, counted for the main thread to report.
  std::atomic<uint64_t> bad_audio_calls_{0};
  std::atomic<uint64_t> malformed_events_{0};
  uint64_t reported_overflow_ = 0;
};

}  // namespace framework::clap

/*
 * Plays the host for a CLAP plug-in and its X11 editor, with one plug-in instance per gesture log.
 * The loader opens the library once and creates the instances; a caller then activates one, opens
 * its editor and, on the audio thread, runs blocks through it. Parameter events the plug-in sends
 * out, from a block or from a flush, all end up in the gesture log. The UI and audio threads meet
 * in two atomic flags: one says that the plug-in is processing, the other that it has asked for a
 * flush, and flushes are held back while the first is set.
 */
#include "tools/plugin-host/clap/hosted_editor.h"

#include <atomic>
#include <cstring>

#include "framework/clap/abi/gui.h"
#include "framework/clap/abi/params.h"
#include "framework/clap/abi/process.h"
#include "framework/clap/abi/thread_check.h"
#include "tools/plugin-host/clap/event_list.h"
#include "tools/plugin-host/clap/library.h"
#include "tools/plugin-host/clap/output_events.h"
#include "tools/plugin-host/clap/parameters.h"

namespace plugin_host {
namespace {

// Anything that is neither a begin nor a value reads as "end", so this suits only the three
// parameter event types.
const char* step_name(uint16_t type) {
  if (type == abi::CLAP_EVENT_PARAM_GESTURE_BEGIN) return "begin";
  if (type == abi::CLAP_EVENT_PARAM_VALUE) return "value";
  return "end";
}

// A host that offers params (its flush requests are served on the UI thread while the audio
// thread is not processing) and thread-check.
class ClapHostedEditor final : public HostedEditor {
 public:
  // The log is kept by reference and has to outlive the editor.
  ClapHostedEditor(std::shared_ptr<ClapLibrary> library, GestureLog& log) : library_(std::move(library)), log_(log) {}
  // A plug-in is destroyed only once deactivated, also when the host gives up before its last
  // command (no display for its windows).
  ~ClapHostedEditor() override {
    // The pointer is null if no instance was ever made. After a failed init it is set, and the
    // instance still has to be destroyed. The editor goes first, then activation, then the
    // instance; the first two steps do nothing when there is nothing to undo.
    if (plugin_ != nullptr) {
      close();
      deactivate();
      plugin_->destroy(plugin_);
    }
  }

  // Uses the library's first plug-in only. The gui extension may be absent, which open() reports
  // later, but without the params extension creation fails, because serve(), set_parameter() and
  // values() call it unchecked.
  bool create(std::string& error) {
    const abi::clap_plugin_factory* factory = library_->plugin_factory();
    const abi::clap_plugin_descriptor* descriptor =
        factory != nullptr && factory->get_plugin_count(factory) > 0 ? factory->get_plugin_descriptor(factory, 0)
                                                                      : nullptr;
    // The plug-in keeps the address of host_, whose host_data is this object, so the object must
    // stay where it was built. The loader makes it on the heap for that.
    plugin_ = descriptor != nullptr ? factory->create_plugin(factory, &host_, descriptor->id) : nullptr;
    // CLAP allows extensions to be queried only once init has succeeded, hence the early return
    // before the lookups below.
    if (plugin_ == nullptr || !plugin_->init(plugin_)) {
      error = "creating the plug-in failed";
      return false;
    }
    params_ = static_cast<const abi::clap_plugin_params*>(plugin_->get_extension(plugin_, abi::CLAP_EXT_PARAMS));
    gui_ = static_cast<const abi::clap_plugin_gui*>(plugin_->get_extension(plugin_, abi::CLAP_EXT_GUI));
    parameters_ = clap_parameters(plugin_);
    return params_ != nullptr;
  }

  bool activate(double sample_rate, uint32_t block_frames, std::string& error) override {
    // Promises blocks of 1 to block_frames frames, so process() must not be given more than that.
    if (!plugin_->activate(plugin_, sample_rate, 1, block_frames)) {
      error = "the plug-in refused to activate";
      return false;
    }
    active_ = true;
    return true;
  }

  void deactivate() override {
    if (active_) plugin_->deactivate(plugin_);
    active_ = false;
  }

  void stop_processing() override {
    // The exchange lets just one call through for each successful start, so stopping twice or
    // before any block does nothing. CLAP wants this call on the audio thread.
    if (processing_.exchange(false)) plugin_->stop_processing(plugin_);
  }

  void process(uint32_t frames, std::span<float* const> outputs) override {
    // Processing starts with the first block rather than in activate(), because CLAP requires
    // start_processing on the audio thread. After stop_processing() the next block starts it
    // again.
    if (!processing_.load()) processing_.store(plugin_->start_processing(plugin_));
    // All channels form one output port: two pointers in the span give a single port with
    // channel_count 2. The cast is there only because the CLAP struct takes a non-const pointer
    // table.
    abi::clap_audio_buffer output{.data32 = const_cast<float**>(outputs.data()), .data64 = nullptr,
                                  .channel_count = static_cast<uint32_t>(outputs.size()), .latency = 0,
                                  .constant_mask = 0};
    const abi::clap_process call{.steady_time = -1, .frames_count = frames, .transport = nullptr,
                                 .audio_inputs = nullptr, .audio_outputs = &output, .audio_inputs_count = 0,
                                 .audio_outputs_count = 1, .in_events = no_input_.abi(), .out_events = audio_out_.abi()};
    plugin_->process(plugin_, &call);
    log_events(audio_out_);
  }

  // The order of calls follows CLAP: create, scale, size, parent, show. A refused scale is not
  // fatal; it is reported separately and the requested size is then converted with 1.0, so a
  // refused 1.5 does not enlarge the window.
  bool open(const EditorPlacement& placement, uint32_t& width, uint32_t& height, std::string& scale_error,
            std::string& error) override {
    if (gui_ == nullptr) {
      error = "the plug-in offers no gui";
      return false;
    }
    if (!gui_->create(plugin_, abi::CLAP_WINDOW_API_X11, false)) {
      error = "gui.create failed";
      return false;
    }
    const bool scaled = gui_->set_scale(plugin_, placement.scale);
    if (!scaled) scale_error = "gui.set_scale refused";
    const float scale = scaled ? placement.scale : 1.0f;
    if (placement.size_given) {
      width = physical_pixels(placement.width, scale);
      height = physical_pixels(placement.height, scale);
      // The plug-in may change width and height here to a size it accepts, and that adjusted size
      // is the one set.
      gui_->adjust_size(plugin_, &width, &height);
      gui_->set_size(plugin_, width, height);
    } else if (!gui_->get_size(plugin_, &width, &height)) {
      // Failures after gui.create have to destroy the gui here: created_ is still false, so
      // close() would skip it.
      gui_->destroy(plugin_);
      error = "gui.get_size failed";
      return false;
    }
    const abi::clap_window window{.api = abi::CLAP_WINDOW_API_X11, .x11 = placement.parent};
    if (!gui_->set_parent(plugin_, &window)) {
      gui_->destroy(plugin_);
      error = "gui.set_parent failed";
      return false;
    }
    gui_->show(plugin_);
    // Read back after showing, so the caller gets the size the plug-in really has, not the one
    // asked for.
    gui_->get_size(plugin_, &width, &height);
    created_ = true;
    return true;
  }

  // Both arguments go in as the wish and come out as the plug-in's actual size. With no open
  // editor they are left as they were.
  void resize(uint32_t& width, uint32_t& height) override {
    if (!created_) return;
    gui_->adjust_size(plugin_, &width, &height);
    gui_->set_size(plugin_, width, height);
    gui_->get_size(plugin_, &width, &height);
  }

  bool set_scale(float scale, uint32_t& width, uint32_t& height, std::string& error) override {
    // Testing created_ first also protects gui_, which may be null until open() has succeeded.
    if (!created_ || !gui_->set_scale(plugin_, scale) || !gui_->get_size(plugin_, &width, &height)) {
      error = created_ ? "gui.set_scale refused" : "no editor is open";
      return false;
    }
    return true;
  }

  bool set_visible(bool visible, std::string& error) override {
    if (!created_ || !(visible ? gui_->show(plugin_) : gui_->hide(plugin_))) {
      error = created_ ? (visible ? "gui.show failed" : "gui.hide failed") : "no editor is open";
      return false;
    }
    return true;
  }

  std::optional<bool> hand_key(int16_t, char16_t, std::string& error) override {
    error = "a CLAP editor reads keys from its own window";
    return std::nullopt;
  }

  void close() override {
    if (!created_) return;
    gui_->destroy(plugin_);
    created_ = false;
  }

  // Flushes whenever the plug-in asked and the audio thread is not processing.
  void serve(std::chrono::milliseconds) override {
    // The order of the two tests matters: while processing, the exchange is not reached and the
    // request stays pending for a later call. Clearing the flag before the flush means that a
    // request raised during it is served next time.
    if (processing_.load() || !flush_requested_.exchange(false)) return;
    // A local list, since audio_out_ belongs to the audio thread.
    ClapOutputEvents out;
    params_->flush(plugin_, no_input_.abi(), out.abi());
    log_events(out);
  }

  bool get_size(uint32_t& width, uint32_t& height, std::string& error) override {
    if (!created_ || !gui_->get_size(plugin_, &width, &height)) {
      error = created_ ? "gui.get_size failed" : "no editor is open";
      return false;
    }
    return true;
  }

  // Through a flush, as a host does while it does not process.
  bool set_parameter(uint32_t id, double plain, std::string& error) override {
    if (processing_.load()) {
      error = "the audio thread is processing";
      return false;
    }
    ClapEventList in;
    in.add(param_value_event(0, id, plain));
    ClapOutputEvents out;
    params_->flush(plugin_, in.abi(), out.abi());
    log_events(out);
    return true;
  }

  // A parameter whose info or value cannot be read is left out, so the result may be shorter than
  // the plug-in's count.
  std::vector<ListedParameterValue> values() override {
    std::vector<ListedParameterValue> result;
    for (uint32_t i = 0; i < params_->count(plugin_); ++i) {
      abi::clap_param_info info{};
      double value = 0.0;
      if (params_->get_info(plugin_, i, &info) && params_->get_value(plugin_, info.id, &value)) {
        result.push_back({info.id, info.name, value});
      }
    }
    return result;
  }

  const std::vector<ParameterDescription>& parameters() const override { return parameters_; }

 private:
  void log_events(ClapOutputEvents& out) {
    for (const ClapParamEvent& event : out.events) {
      // Only value events carry a number; begin and end pass null. The pointer refers into the
      // list that is cleared below.
      log_.gesture(step_name(event.type), event.param_id,
                   event.type == abi::CLAP_EVENT_PARAM_VALUE ? &event.value : nullptr);
    }
    // Without this, audio_out_ would bring the same events to the log again after the next block.
    out.events.clear();
  }

  // Gets from the plain C callbacks back to the instance, through the host_data set in host_.
  static ClapHostedEditor& of(const abi::clap_host* host) { return *static_cast<ClapHostedEditor*>(host->host_data); }

  static const abi::clap_host_params kParams;
  static const abi::clap_host_thread_check kThreadCheck;

  std::shared_ptr<ClapLibrary> library_;  // outlives the instance; shared by every instance
  GestureLog& log_;
  // Offers two extensions and answers null for any other. Requests for a restart, a process call
  // or a main-thread callback are ignored.
  abi::clap_host host_{
      .clap_version = abi::CLAP_VERSION,
      .host_data = this,
      .name = "plugin-host",
      .vendor = "Quistrane",
      .url = "",
      .version = "0.1.0",
      .get_extension = [](const abi::clap_host*, const char* id) -> const void* {
        if (std::strcmp(id, abi::CLAP_EXT_PARAMS) == 0) return &kParams;
        if (std::strcmp(id, abi::CLAP_EXT_THREAD_CHECK) == 0) return &kThreadCheck;
        return nullptr;
      },
      .request_restart = [](const abi::clap_host*) {},
      .request_process = [](const abi::clap_host*) {},
      .request_callback = [](const abi::clap_host*) {},
  };
  const abi::clap_plugin* plugin_ = nullptr;
  const abi::clap_plugin_params* params_ = nullptr;
  const abi::clap_plugin_gui* gui_ = nullptr;
  std::vector<ParameterDescription> parameters_;
  // Handed to process() on the audio thread and to the flush in serve() on the UI thread, so it
  // must stay empty and unmodified.
  ClapEventList no_input_;
  ClapOutputEvents audio_out_;  // audio thread
  std::atomic<bool> flush_requested_{false};
  // Written by process() and stop_processing(); serve() and set_parameter() read it to decide
  // whether they may flush.
  std::atomic<bool> processing_{false};
  bool active_ = false;
  bool created_ = false;
};

// Rescans are ignored, so parameters_ stays as create() read it. A flush request only raises the
// flag; serve() does the work later, outside the plug-in's own call.
const abi::clap_host_params ClapHostedEditor::kParams{
    .rescan = [](const abi::clap_host*, abi::clap_param_rescan_flags) {},
    .clear = [](const abi::clap_host*, abi::clap_id, abi::clap_param_clear_flags) {},
    .request_flush = [](const abi::clap_host* host) { of(host).flush_requested_.store(true); }};

const abi::clap_host_thread_check ClapHostedEditor::kThreadCheck{
    .is_main_thread = [](const abi::clap_host* host) { return of(host).log_.on_ui_thread(); },
    .is_audio_thread = [](const abi::clap_host* host) { return of(host).log_.on_audio_thread(); }};

}  // namespace

// Gives one editor per log, in the same order, or none: if one fails, those already made are
// destroyed on return. The log pointers must not be null.
std::vector<std::unique_ptr<HostedEditor>> load_clap_hosted_editors(const std::string& path,
                                                                    const std::vector<GestureLog*>& logs,
                                                                    std::string& error) {
  const std::shared_ptr<ClapLibrary> library = ClapLibrary::open(path, error);
  if (library == nullptr) return {};
  std::vector<std::unique_ptr<HostedEditor>> editors;
  for (GestureLog* log : logs) {
    auto editor = std::make_unique<ClapHostedEditor>(library, *log);
    if (!editor->create(error)) {
      error = path + ": " + error;
      return {};
    }
    editors.push_back(std::move(editor));
  }
  return editors;
}

}  // namespace plugin_host

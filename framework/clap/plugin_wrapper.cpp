/*
 * Runs one plug-in instance through its lifecycle on behalf of a CLAP host. Callbacks in a static
 * table recover the wrapper from plugin_data and forward to members that check the stage, which
 * climbs from Created through Initialized and Active to Processing and falls back on stop and
 * deactivation. In each block, input events are queued in the splitter, the editor's waiting
 * gestures go out, and the splitter then runs the product over the host's output channels. Refused
 * audio-thread calls and malformed events only raise atomic counters, which are logged and zeroed
 * when activation ends.
 */
#include "framework/clap/plugin_wrapper.h"

#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <exception>

#include "framework/clap/event_conversion.h"
#include "framework/clap/gui.h"
#include "framework/clap/params.h"
#include "framework/clap/ports.h"
#include "framework/clap/state.h"
#include "framework/logging/logger.h"

namespace framework::clap {
namespace {

constexpr const char* kTarget = "clap";

// The product takes the rate as a float: it must stay finite and positive in that type too.
bool usable_sample_rate(double rate) {
  // The upper bound is tested before the cast because converting a double beyond float's range is
  // undefined. The last test catches underflow: 1e-60 is a positive double but becomes 0 as a
  // float.
  return std::isfinite(rate) && rate > 0.0 && rate <= FLT_MAX && static_cast<float>(rate) > 0.0f;
}

}  // namespace

// A template copied into each wrapper's abi_; the constructor fills the two null fields, so the
// shared table itself never points at an instance.
const clap_plugin PluginWrapper::kCallbacks{
    .desc = nullptr,
    .plugin_data = nullptr,
    .init = [](const clap_plugin* plugin) noexcept {
      PluginWrapper* self = from(plugin, "init");
      return self != nullptr && self->init();
    },
    .destroy =
        [](const clap_plugin* plugin) noexcept {
          if (PluginWrapper* self = from(plugin, "destroy")) self->destroy();
        },
    .activate = [](const clap_plugin* plugin, double sample_rate, uint32_t, uint32_t) noexcept {
      PluginWrapper* self = from(plugin, "activate");
      return self != nullptr && self->activate(sample_rate);
    },
    .deactivate =
        [](const clap_plugin* plugin) noexcept {
          if (PluginWrapper* self = from(plugin, "deactivate")) self->deactivate();
        },
    .start_processing = [](const clap_plugin* plugin) noexcept {
      PluginWrapper* self = from(plugin, "start_processing", true);
      return self != nullptr && self->start_processing();
    },
    .stop_processing =
        [](const clap_plugin* plugin) noexcept {
          if (PluginWrapper* self = from(plugin, "stop_processing", true)) self->stop_processing();
        },
    .reset =
        [](const clap_plugin* plugin) noexcept {
          if (PluginWrapper* self = from(plugin, "reset", true)) self->reset();
        },
    .process = [](const clap_plugin* plugin, const clap_process* process) noexcept -> clap_process_status {
      PluginWrapper* self = from(plugin, "process", true);
      if (self == nullptr) return CLAP_PROCESS_ERROR;
      if (process == nullptr) {
        // Counted here because process(), which does its own counting, needs a record to refer to.
        self->bad_audio_calls_.fetch_add(1, std::memory_order_relaxed);
        return CLAP_PROCESS_ERROR;
      }
      return self->process(*process);
    },
    .get_extension = [](const clap_plugin* plugin, const char* id) noexcept -> const void* {
      PluginWrapper* self = from(plugin, "get_extension");
      return self != nullptr ? self->get_extension(id) : nullptr;
    },
    .on_main_thread =
        [](const clap_plugin* plugin) noexcept {
          if (PluginWrapper* self = from(plugin, "on_main_thread")) self->on_main_thread();
        },
};

PluginWrapper::PluginWrapper(const clap_host* host, const PluginDescriptor& descriptor,
                             const clap_plugin_descriptor* clap_descriptor)
    : abi_(kCallbacks), host_(host), descriptor_(descriptor) {
  // Both fields must be set before the host sees the record: from() relies on plugin_data to find
  // this object.
  abi_.desc = clap_descriptor;
  abi_.plugin_data = this;
}

PluginWrapper* PluginWrapper::from(const clap_plugin* plugin, const char* call, bool audio_thread) noexcept {
  if (plugin != nullptr && plugin->plugin_data != nullptr) return static_cast<PluginWrapper*>(plugin->plugin_data);
  log::writef(audio_thread ? log::Level::Trace : log::Level::Warn, kTarget, "%s: null plug-in", call);
  return nullptr;
}

// The stage moves on only after the product, its parameters and its editor are all in place. Any
// failure leaves it at Created, where activate refuses to run.
bool PluginWrapper::init() noexcept {
  if (stage_ != Stage::Created) {
    log::warn(kTarget, "init: called twice");
    return false;
  }
  threads_.connect(host_);
  assert(threads_.is_main_thread());
  // An exception leaving this noexcept function would terminate the host, so it is logged and
  // product_ stays null for the check below.
  try {
    product_ = descriptor_.create();
    if (product_ == nullptr) log::error(kTarget, "init: the descriptor created no plug-in");
  } catch (const std::exception& e) {
    log::writef(log::Level::Error, kTarget, "init: creating the plug-in failed: %s", e.what());
  } catch (...) {
    log::error(kTarget, "init: creating the plug-in failed");
  }
  // The order matters: listing parameters needs the product, and the editor needs both the
  // parameters and the host_params_ pointer that connect_parameters fetches.
  if (product_ == nullptr || !connect_parameters() || !connect_editor()) return false;
  stage_ = Stage::Initialized;
  return true;
}

// Lists the product's parameters once and routes their changes to the product's hook.
bool PluginWrapper::connect_parameters() noexcept {
  try {
    parameters_ = std::make_unique<ParameterServices>(product_->parameters());
    // The sink keeps a reference to the services. It is declared after parameters_, so it is
    // destroyed before them.
    value_sink_ = std::make_unique<PlainValueSink>(*parameters_);
  } catch (const std::exception& e) {
    log::writef(log::Level::Error, kTarget, "init: listing the parameters failed: %s", e.what());
    return false;
  } catch (...) {
    log::error(kTarget, "init: listing the parameters failed");
    return false;
  }
  // The callback captures a bare pointer. product_ is declared before parameters_ and so is
  // destroyed after them, which keeps the pointer valid while the services exist.
  parameters_->set_changed_callback([product = product_.get()] { product->parameters_changed(); });
  // The params extension is optional for a host; without it host_params_ stays null and rescan
  // requests are skipped.
  if (host_->get_extension != nullptr) {
    host_params_ = static_cast<const clap_host_params*>(host_->get_extension(host_, CLAP_EXT_PARAMS));
  }
  return true;
}

// The product's editor, when it has one; its windows open only when the host asks.
bool PluginWrapper::connect_editor() noexcept {
  try {
    std::shared_ptr<EditorObject> editor = product_->editor();
    // Having no editor is not a failure: editor_ stays null, gesture steps are skipped and
    // get_extension offers no GUI.
    if (editor != nullptr) editor_ = std::make_unique<GuiEditor>(host_, host_params_, *parameters_, std::move(editor));
    return true;
  } catch (const std::exception& e) {
    log::writef(log::Level::Error, kTarget, "init: preparing the editor failed: %s", e.what());
  } catch (...) {
    log::error(kTarget, "init: preparing the editor failed");
  }
  return false;
}

void PluginWrapper::destroy() noexcept {
  assert(threads_.is_main_thread());
  if (stage_ == Stage::Active || stage_ == Stage::Processing) {
    log::warn(kTarget, "destroy: called while active; deactivating first");
    end_activation();
  }
  // The host's record lives inside this object, so neither the record nor any member may be
  // touched after this.
  delete this;
}

// The stage changes only at the end, so a refused rate or a failed build leaves the instance
// Initialized and the host may try again, perhaps with another rate.
bool PluginWrapper::activate(double sample_rate) noexcept {
  assert(threads_.is_main_thread());
  if (stage_ != Stage::Initialized) {
    log::warn(kTarget, stage_ == Stage::Created ? "activate: not initialised" : "activate: already active");
    return false;
  }
  if (!usable_sample_rate(sample_rate)) {
    log::writef(log::Level::Warn, kTarget, "activate: refused sample rate %g", sample_rate);
    return false;
  }
  bool initialized = false;
  try {
    initialized = product_->initialize(static_cast<float>(sample_rate));
  } catch (const std::exception& e) {
    log::writef(log::Level::Error, kTarget, "activate: building for %g Hz failed: %s", sample_rate, e.what());
    return false;
  } catch (...) {
    log::writef(log::Level::Error, kTarget, "activate: building for %g Hz failed", sample_rate);
    return false;
  }
  if (!initialized) {
    log::writef(log::Level::Error, kTarget, "activate: the plug-in refused %g Hz", sample_rate);
    return false;
  }
  // The parameters learn the rate only after the product has accepted it.
  parameters_->set_sample_rate(static_cast<float>(sample_rate));
  // Events left over from an earlier activation must not reach the first block of this one.
  splitter_.clear();
  stage_ = Stage::Active;
  return true;
}

void PluginWrapper::deactivate() noexcept {
  assert(threads_.is_main_thread());
  if (stage_ == Stage::Created || stage_ == Stage::Initialized) {
    log::warn(kTarget, "deactivate: not active");
    return;
  }
  // No separate stop is needed, since end_activation covers both stages: it clears the editor's
  // processing flag and sets the stage straight to Initialized.
  if (stage_ == Stage::Processing) log::warn(kTarget, "deactivate: still processing; stopping first");
  end_activation();
}

// Shared by deactivate and destroy. The audio thread must already be stopped, because this touches
// the splitter and reported_overflow_, which have no lock. The product itself is kept, so a later
// activate can initialize it again.
void PluginWrapper::end_activation() noexcept {
  if (editor_ != nullptr) editor_->set_processing(false);
  report_audio_problems();
  splitter_.clear();
  stage_ = Stage::Initialized;
}

// The product is reset before the stage opens process() to the host, so the first block starts
// from a reset state. The editor is told last; from then on gestures leave with process calls
// instead of requested flushes.
bool PluginWrapper::start_processing() noexcept {
  assert(threads_.is_audio_thread());
  if (stage_ != Stage::Active) {
    bad_audio_calls_.fetch_add(1, std::memory_order_relaxed);
    return false;
  }
  product_->reset();
  stage_ = Stage::Processing;
  if (editor_ != nullptr) editor_->set_processing(true);
  return true;
}

void PluginWrapper::stop_processing() noexcept {
  assert(threads_.is_audio_thread());
  if (stage_ != Stage::Processing) {
    bad_audio_calls_.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  // Back to Active, not Initialized: the product stays built for its rate, and processing can
  // start again without another activate.
  stage_ = Stage::Active;
  if (editor_ != nullptr) editor_->set_processing(false);
}

// Allowed while Active as well as Processing. Queued events go first, so none from before the
// reset can act on the product afterwards.
void PluginWrapper::reset() noexcept {
  assert(threads_.is_audio_thread());
  if (stage_ != Stage::Active && stage_ != Stage::Processing) {
    bad_audio_calls_.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  splitter_.clear();
  product_->reset();
}

clap_process_status PluginWrapper::process(const clap_process& process) noexcept {
  assert(threads_.is_audio_thread());
  uint32_t channel_count = 0;
  float* const* channels = nullptr;
  // Short-circuiting means the host's buffers are examined only in the Processing stage. A refused
  // block queues no events and sends no gestures.
  if (stage_ != Stage::Processing || !output_channels(process, channel_count, channels)) {
    bad_audio_calls_.fetch_add(1, std::memory_order_relaxed);
    return CLAP_PROCESS_ERROR;
  }
  // Events must be queued before the splitter runs, since it renders this block from what it
  // holds.
  collect_events(process.in_events);
  if (editor_ != nullptr) editor_->send_gestures(process.out_events);
  // With no output the channel count is still 0 and the pointer null, yet the run goes ahead so
  // that events are not lost with the audio.
  splitter_.run(process.frames_count, channel_count, channels, convert_transport(process.transport), *product_,
                value_sink_.get());
  return CLAP_PROCESS_CONTINUE;
}

// The main output's channels; false when the host's buffer record cannot be written.
bool PluginWrapper::output_channels(const clap_process& process, uint32_t& channel_count,
                                    float* const*& channels) noexcept {
  // Nothing to write is still a valid call: it succeeds with the caller's zero count and null
  // pointer, without looking at the buffer records.
  if (process.audio_outputs_count == 0 || process.frames_count == 0) return true;
  if (process.audio_outputs == nullptr) return false;
  clap_audio_buffer& output = process.audio_outputs[0];
  if (output.channel_count > 0 && output.data32 == nullptr) return false;
  // Every channel pointer is checked before the outputs are assigned, so a false return leaves the
  // caller's values as they were.
  for (uint32_t c = 0; c < output.channel_count; ++c) {
    if (output.data32[c] == nullptr) return false;
  }
  // A set bit tells the host that a channel holds one constant value. Clearing the mask keeps a
  // stale bit from describing the audio about to be written.
  output.constant_mask = 0;
  channel_count = output.channel_count;
  channels = output.data32;
  return true;
}

template <typename Take>
void PluginWrapper::take_events(const clap_input_events* events, Take&& take) noexcept {
  // An unreadable list counts as one bad call and yields no events; the block or flush around it
  // still continues.
  if (events == nullptr || events->size == nullptr || events->get == nullptr) {
    bad_audio_calls_.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  const uint32_t count = events->size(events);
  for (uint32_t i = 0; i < count; ++i) {
    const clap_event_header* header = events->get(events, i);
    // A null header is never dereferenced but treated as malformed. An event with any fate other
    // than Taken or Malformed is skipped without being counted.
    const ConvertedEvent converted =
        header != nullptr ? convert_event(*header) : ConvertedEvent{.fate = EventFate::Malformed, .event = {}};
    if (converted.fate == EventFate::Taken) {
      take(converted.event);
    } else if (converted.fate == EventFate::Malformed) {
      malformed_events_.fetch_add(1, std::memory_order_relaxed);
    }
  }
}

void PluginWrapper::collect_events(const clap_input_events* events) noexcept {
  take_events(events, [this](const BlockEvent& event) { splitter_.push(event); });
}

// Values bypass the splitter and take effect at once, in list order; other kinds of event are
// discarded. For a note followed by values 0.2 and 0.8 for one id, the sink is called twice, with
// 0.8 last.
void PluginWrapper::flush(const clap_input_events* events, const clap_output_events* out) noexcept {
  if (editor_ != nullptr) editor_->send_gestures(out);
  take_events(events, [this](const BlockEvent& event) {
    if (event.kind == BlockEvent::Kind::ParameterValue) value_sink_->apply(event.param_id, event.param_value);
  });
}

void PluginWrapper::ask_host_to_rescan_values() noexcept {
  assert(threads_.is_main_thread());
  if (host_params_ != nullptr && host_params_->rescan != nullptr) host_params_->rescan(host_, CLAP_PARAM_RESCAN_VALUES);
}

// Main thread, while the audio thread is stopped: one line per kind of problem since the last report.
void PluginWrapper::report_audio_problems() noexcept {
  // Reading and zeroing in one atomic step means no increment can fall between the two and be
  // lost.
  const uint64_t bad_calls = bad_audio_calls_.exchange(0, std::memory_order_relaxed);
  const uint64_t malformed = malformed_events_.exchange(0, std::memory_order_relaxed);
  // The splitter's count is compared with the one seen at the last report: if that was 5 and it
  // now stands at 8, 3 new drops are logged.
  const uint64_t overflow = splitter_.dropped() - reported_overflow_;
  reported_overflow_ = splitter_.dropped();
  if (bad_calls > 0) {
    log::writef(log::Level::Warn, kTarget, "%llu audio-thread calls were out of order or malformed",
                static_cast<unsigned long long>(bad_calls));
  }
  if (malformed > 0) {
    log::writef(log::Level::Warn, kTarget, "%llu malformed events dropped", static_cast<unsigned long long>(malformed));
  }
  if (overflow > 0) {
    log::writef(log::Level::Warn, kTarget, "%llu events dropped: too many in one block",
                static_cast<unsigned long long>(overflow));
  }
}

// No extension of ours asks for main-thread callbacks; the host may still call.
void PluginWrapper::on_main_thread() noexcept { assert(threads_.is_main_thread()); }

// Ids are compared by content, as the host passes its own string. The tables are shared by all
// instances, and the GUI one is offered only when this instance has an editor; null means
// unsupported.
const void* PluginWrapper::get_extension(const char* id) noexcept {
  if (id == nullptr) {
    log::warn(kTarget, "get_extension: null id");
    return nullptr;
  }
  if (std::strcmp(id, CLAP_EXT_AUDIO_PORTS) == 0) return &kAudioPorts;
  if (std::strcmp(id, CLAP_EXT_NOTE_PORTS) == 0) return &kNotePorts;
  if (std::strcmp(id, CLAP_EXT_LATENCY) == 0) return &kLatency;
  if (std::strcmp(id, CLAP_EXT_PARAMS) == 0) return &kParams;
  if (std::strcmp(id, CLAP_EXT_STATE) == 0) return &kState;
  if (std::strcmp(id, CLAP_EXT_GUI) == 0 && editor_ != nullptr) return &kGui;
  return nullptr;
}

}  // namespace framework::clap

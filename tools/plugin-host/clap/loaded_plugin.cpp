/*
 * Hosts one CLAP instance behind the LoadedPlugin interface. load_clap_plugin creates and
 * initialises the instance, and the constructor then reads its descriptor, ports and parameters
 * once into a PluginInfo. Parameter changes wait in pending_values_ until the next process call
 * takes them, or until a flush when state is saved while the plug-in is inactive. process and that
 * flush fill the same event list, so each clears it first.
 */
#include "tools/plugin-host/clap/loaded_plugin.h"

#include <utility>
#include <vector>

#include "framework/clap/abi/audio_ports.h"
#include "framework/clap/abi/note_ports.h"
#include "framework/clap/abi/params.h"
#include "framework/clap/abi/process.h"
#include "framework/clap/abi/state.h"
#include "tools/plugin-host/clap/event_list.h"
#include "tools/plugin-host/clap/library.h"
#include "tools/plugin-host/clap/output_events.h"
#include "tools/plugin-host/clap/parameters.h"
#include "tools/plugin-host/clap/streams.h"

namespace plugin_host {
namespace {

// This host offers no extension and runs everything on one thread.
const abi::clap_host kHost{
    .clap_version = abi::CLAP_VERSION,
    .host_data = nullptr,
    .name = "plugin-host",
    .vendor = "Quistrane",
    .url = "",
    .version = "0.1.0",
    .get_extension = [](const abi::clap_host*, const char*) -> const void* { return nullptr; },
    .request_restart = [](const abi::clap_host*) {},
    .request_process = [](const abi::clap_host*) {},
    .request_callback = [](const abi::clap_host*) {},
};

// The list ends at a null pointer; a null list gives no texts.
std::vector<std::string> texts_of(const char* const* list) {
  std::vector<std::string> texts;
  for (; list != nullptr && *list != nullptr; ++list) texts.emplace_back(*list);
  return texts;
}

// A std::string must not be built from a null pointer, so a descriptor field left null becomes
// empty text.
std::string text_or_empty(const char* text) { return text != nullptr ? text : ""; }

// A port the plug-in fails to describe is skipped, so the result can be shorter than its count,
// and a position in it need not be the port's index. A plug-in without the extension has no ports
// here.
std::vector<AudioPortInfo> audio_ports(const abi::clap_plugin* plugin, bool is_input) {
  const auto* ports = static_cast<const abi::clap_plugin_audio_ports*>(
      plugin->get_extension(plugin, abi::CLAP_EXT_AUDIO_PORTS));
  std::vector<AudioPortInfo> result;
  if (ports == nullptr) return result;
  for (uint32_t i = 0; i < ports->count(plugin, is_input); ++i) {
    abi::clap_audio_port_info info{};
    if (!ports->get(plugin, i, is_input, &info)) continue;
    result.push_back({info.name, info.channel_count, (info.flags & abi::CLAP_AUDIO_PORT_IS_MAIN) != 0});
  }
  return result;
}

// Names follow the table's order, except that the preferred dialect moves to the front: CLAP and
// MIDI supported with MIDI preferred gives "MIDI", "CLAP". Unknown bits are dropped, and a
// preferred dialect that is not also supported is not listed.
std::vector<std::string> dialect_names(uint32_t supported, uint32_t preferred) {
  struct Dialect {
    uint32_t bit;
    const char* name;
  };
  constexpr Dialect kDialects[] = {{abi::CLAP_NOTE_DIALECT_CLAP, "CLAP"},
                                   {abi::CLAP_NOTE_DIALECT_MIDI, "MIDI"},
                                   {abi::CLAP_NOTE_DIALECT_MIDI_MPE, "MIDI-MPE"},
                                   {abi::CLAP_NOTE_DIALECT_MIDI2, "MIDI2"}};
  std::vector<std::string> names;
  for (const Dialect& d : kDialects) {
    if ((supported & d.bit) == 0) continue;
    if (d.bit == preferred) {
      names.insert(names.begin(), d.name);
    } else {
      names.emplace_back(d.name);
    }
  }
  return names;
}

std::vector<NotePortInfo> note_ports(const abi::clap_plugin* plugin, bool is_input) {
  const auto* ports = static_cast<const abi::clap_plugin_note_ports*>(
      plugin->get_extension(plugin, abi::CLAP_EXT_NOTE_PORTS));
  std::vector<NotePortInfo> result;
  if (ports == nullptr) return result;
  for (uint32_t i = 0; i < ports->count(plugin, is_input); ++i) {
    abi::clap_note_port_info info{};
    if (!ports->get(plugin, i, is_input, &info)) continue;
    result.push_back({info.id, info.name, dialect_names(info.supported_dialects, info.preferred_dialect)});
  }
  return result;
}

// Notes go out as CLAP note events, the other kinds as raw MIDI messages. The low four bits of
// each status byte are 0, which is MIDI's first channel.
void add_command(ClapEventList& events, const TimedCommand& timed) {
  const NoteCommand& c = timed.command;
  switch (c.kind) {
    case NoteCommand::Kind::NoteOn:
      events.add(note_event(abi::CLAP_EVENT_NOTE_ON, timed.time, c.number, c.velocity));
      break;
    case NoteCommand::Kind::NoteOff:
      events.add(note_event(abi::CLAP_EVENT_NOTE_OFF, timed.time, c.number, c.velocity));
      break;
    case NoteCommand::Kind::Controller:
      events.add(midi_event(timed.time, 0xb0, c.number, static_cast<uint8_t>(c.value)));
      break;
    case NoteCommand::Kind::PitchBend:
      // MIDI sends a bend as two 7-bit halves, the low one first: 10000 becomes 16 and 78, and the
      // centre, 8192, becomes 0 and 64.
      events.add(midi_event(timed.time, 0xe0, static_cast<uint8_t>(c.value & 0x7f),
                            static_cast<uint8_t>(c.value >> 7)));
      break;
    case NoteCommand::Kind::ChannelPressure:
      // This message has one data byte in MIDI; the 0 only fills the event's last place.
      events.add(midi_event(timed.time, 0xd0, static_cast<uint8_t>(c.value), 0));
      break;
  }
}

// Owns the library and an instance whose init has succeeded; the constructor relies on that, as it
// already asks for extensions. active_ is true only between a complete activate and the next
// deactivate, so it stands for activated and processing together.
class ClapLoadedPlugin final : public LoadedPlugin {
 public:
  ClapLoadedPlugin(std::unique_ptr<ClapLibrary> library, const abi::clap_plugin* plugin)
      : library_(std::move(library)), plugin_(plugin) {
    const abi::clap_plugin_descriptor& d = *plugin->desc;
    info_ = PluginInfo{.standard = "CLAP",
                       .id = text_or_empty(d.id),
                       .name = text_or_empty(d.name),
                       .vendor = text_or_empty(d.vendor),
                       .version = text_or_empty(d.version),
                       .description = text_or_empty(d.description),
                       .features = texts_of(d.features),
                       .audio_inputs = audio_ports(plugin, true),
                       .audio_outputs = audio_ports(plugin, false),
                       .note_inputs = note_ports(plugin, true),
                       .note_outputs = note_ports(plugin, false),
                       .parameters = clap_parameters(plugin)};
  }
  ~ClapLoadedPlugin() override {
    // CLAP wants an instance deactivated before it is destroyed. The library closes later still,
    // when the members are destroyed after this body.
    deactivate();
    plugin_->destroy(plugin_);
  }

  const PluginInfo& info() const override { return info_; }

  bool activate(double sample_rate, uint32_t max_block_frames, std::string& error) override {
    // The plug-in is told to expect blocks of 1 to max_block_frames frames.
    if (!plugin_->activate(plugin_, sample_rate, 1, max_block_frames)) {
      error = "the plug-in refused to activate at " + std::to_string(sample_rate) + " Hz";
      return false;
    }
    if (!plugin_->start_processing(plugin_)) {
      // Undoes the activation directly, since active_ is still false here and this class's own
      // deactivate() would return at once.
      plugin_->deactivate(plugin_);
      error = "the plug-in refused to start processing";
      return false;
    }
    active_ = true;
    return true;
  }

  bool process(uint32_t frames, std::span<const TimedCommand> commands, std::span<float* const> outputs) override {
    events_.clear();
    // CLAP wants input events in time order, so the queued values, all at time 0, go in ahead of
    // the block's commands. Clearing the queue afterwards keeps them from being sent again with
    // the next block.
    for (const ParameterValue& value : pending_values_) events_.add(param_value_event(0, value.id, value.plain));
    pending_values_.clear();
    for (const TimedCommand& command : commands) add_command(events_, command);
    // The port points straight at the caller's channel buffers, so the plug-in writes its samples
    // there with no copy afterwards. The cast only fits the ABI's non-const field.
    abi::clap_audio_buffer output{.data32 = const_cast<float**>(outputs.data()),
                                  .data64 = nullptr,
                                  .channel_count = static_cast<uint32_t>(outputs.size()),
                                  .latency = 0,
                                  .constant_mask = 0};
    // The list refuses whatever is pushed, so parameter values and gestures the plug-in sends
    // during a block are dropped.
    const abi::clap_output_events no_output{
        .ctx = nullptr,
        .try_push = [](const abi::clap_output_events*, const abi::clap_event_header*) { return false; }};
    const abi::clap_process call{.steady_time = steady_time_,
                                 .frames_count = frames,
                                 .transport = nullptr,
                                 .audio_inputs = nullptr,
                                 .audio_outputs = &output,
                                 .audio_inputs_count = 0,
                                 .audio_outputs_count = 1,
                                 .in_events = events_.abi(),
                                 .out_events = &no_output};
    // The call above already holds this block's start, so blocks of 512 frames begin at 0, 512 and
    // 1024. Deactivating does not reset the count.
    steady_time_ += frames;
    // Every status but the error one counts as success, including a plug-in's wish to sleep.
    return plugin_->process(plugin_, &call) != abi::CLAP_PROCESS_ERROR;
  }

  void deactivate() override {
    // Makes a repeated call harmless, which lets the destructor call this whatever the state.
    if (!active_) return;
    plugin_->stop_processing(plugin_);
    plugin_->deactivate(plugin_);
    active_ = false;
  }

  // Only queues the value. Several values for one parameter are all kept and sent in the order
  // they were set.
  void set_parameter(const ParameterValue& value) override { pending_values_.push_back(value); }

  bool load_state(const std::vector<uint8_t>& bytes) override {
    const auto* state =
        static_cast<const abi::clap_plugin_state*>(plugin_->get_extension(plugin_, abi::CLAP_EXT_STATE));
    // With no piece size given, each read gets as many bytes as it asks for while they last, then
    // 0 at the end. A missing state extension and a failed load both return false.
    ClapInStream stream(bytes);
    return state != nullptr && state->load(plugin_, stream.abi());
  }

  std::optional<std::vector<uint8_t>> save_state(std::string& error) override {
    // Must come before the save: an inactive plug-in has had no block to take the queued values,
    // and its state would lack them.
    deliver_pending_values();
    const auto* state =
        static_cast<const abi::clap_plugin_state*>(plugin_->get_extension(plugin_, abi::CLAP_EXT_STATE));
    ClapOutStream stream;
    if (state == nullptr || !state->save(plugin_, stream.abi())) {
      error = state == nullptr ? "the plug-in saves no state" : "the plug-in's state save failed";
      return std::nullopt;
    }
    return stream.bytes();
  }

 private:
  // Values no block took reach the plug-in through a flush, as a host sends them while it does not
  // process.
  void deliver_pending_values() {
    const auto* params =
        static_cast<const abi::clap_plugin_params*>(plugin_->get_extension(plugin_, abi::CLAP_EXT_PARAMS));
    // While the plug-in is active the values stay queued, as the next process call carries them.
    if (pending_values_.empty() || active_ || params == nullptr) return;
    events_.clear();
    for (const ParameterValue& value : pending_values_) events_.add(param_value_event(0, value.id, value.plain));
    pending_values_.clear();
    // flush needs an output list too; what the plug-in sends back is discarded with this one.
    ClapOutputEvents ignored;
    params->flush(plugin_, events_.abi(), ignored.abi());
  }

  std::unique_ptr<ClapLibrary> library_;  // first in, last out: it outlives the instance
  const abi::clap_plugin* plugin_;
  PluginInfo info_;
  ClapEventList events_;
  std::vector<ParameterValue> pending_values_;
  int64_t steady_time_ = 0;
  bool active_ = false;
};

}  // namespace

// On a failure the local library closes as the function returns, so an instance that already
// exists has to be destroyed before that.
std::unique_ptr<LoadedPlugin> load_clap_plugin(const std::string& path, std::string& error) {
  std::unique_ptr<ClapLibrary> library = ClapLibrary::open(path, error);
  if (library == nullptr) return nullptr;
  const abi::clap_plugin_factory* factory = library->plugin_factory();
  if (factory == nullptr || factory->get_plugin_count(factory) == 0) {
    error = path + " offers no plug-in";
    return nullptr;
  }
  const abi::clap_plugin_descriptor* descriptor = factory->get_plugin_descriptor(factory, 0);
  // The instance may keep the host pointer for its whole life, which works because kHost has
  // static storage.
  const abi::clap_plugin* plugin =
      descriptor != nullptr ? factory->create_plugin(factory, &kHost, descriptor->id) : nullptr;
  if (plugin == nullptr) {
    error = path + ": creating its first plug-in failed";
    return nullptr;
  }
  // CLAP wants init to succeed before extensions are queried, and an instance whose init failed
  // still has to be destroyed.
  if (!plugin->init(plugin)) {
    plugin->destroy(plugin);
    error = path + ": the plug-in's init failed";
    return nullptr;
  }
  return std::make_unique<ClapLoadedPlugin>(std::move(library), plugin);
}

}  // namespace plugin_host

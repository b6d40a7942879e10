/*
 * Describes an instance to the host as one audio output and one note input with no latency. Each
 * callback turns the plugin pointer back into its PluginWrapper and gives 0 or false when there is
 * none. The two get callbacks pass the request through one shared check before they write to info,
 * then fill it from constants and the wrapper's descriptor.
 */
#include "framework/clap/ports.h"

#include <cassert>
#include <string_view>

#include "framework/clap/fixed_text.h"
#include "framework/clap/plugin_wrapper.h"
#include "framework/logging/logger.h"

namespace framework::clap {
namespace {

constexpr const char* kTarget = "clap";
constexpr char kMainOutputName[] = "Main Output";

// Each extension has one port, index 0 of one direction: is that the one asked for?
bool asks_for_the_port(const char* call, uint32_t index, bool is_input, bool port_is_input, const void* info) {
  if (info == nullptr) {
    log::writef(log::Level::Warn, kTarget, "%s: null info", call);
    return false;
  }
  // For notes port_is_input is true, so input 0 passes while input 1 and output 0 are refused.
  if (index != 0 || is_input != port_is_input) {
    log::writef(log::Level::Warn, kTarget, "%s: no %s port %u", call, is_input ? "input" : "output", index);
    return false;
  }
  return true;
}

// The extensions' calls come from the host's main thread.
[[maybe_unused]] bool on_main_thread(const PluginWrapper* wrapper) {
  // A null wrapper passes, so that the caller reaches its own null check and returns a failure
  // value instead of stopping in the assert.
  return wrapper == nullptr || wrapper->threads().is_main_thread();
}

uint32_t audio_port_count(const clap_plugin* plugin, bool is_input) noexcept {
  const PluginWrapper* wrapper = PluginWrapper::from(plugin, "audio_ports.count");
  assert(on_main_thread(wrapper));
  if (wrapper == nullptr) return 0;
  // Must agree with audio_port_get, which accepts output 0 alone.
  return is_input ? 0 : 1;
}

bool audio_port_get(const clap_plugin* plugin, uint32_t index, bool is_input, clap_audio_port_info* info) noexcept {
  const PluginWrapper* wrapper = PluginWrapper::from(plugin, "audio_ports.get");
  assert(on_main_thread(wrapper));
  // The null test comes first, because the lines below read the descriptor through wrapper.
  if (wrapper == nullptr || !asks_for_the_port("audio_ports.get", index, is_input, false, info)) return false;
  const uint32_t channels = wrapper->descriptor().output_channels;
  info->id = 0;
  copy_text(kMainOutputName, info->name);
  info->flags = CLAP_AUDIO_PORT_IS_MAIN;
  info->channel_count = channels;
  // Two channels give stereo and one gives mono; any other number, say 6, has a null type and is
  // told by channel_count alone.
  info->port_type = channels == 2 ? CLAP_PORT_STEREO : channels == 1 ? CLAP_PORT_MONO : nullptr;
  // There is no audio input that could share its buffer with this output.
  info->in_place_pair = CLAP_INVALID_ID;
  return true;
}

uint32_t note_port_count(const clap_plugin* plugin, bool is_input) noexcept {
  const PluginWrapper* wrapper = PluginWrapper::from(plugin, "note_ports.count");
  assert(on_main_thread(wrapper));
  if (wrapper == nullptr) return 0;
  return is_input ? 1 : 0;
}

bool note_port_get(const clap_plugin* plugin, uint32_t index, bool is_input, clap_note_port_info* info) noexcept {
  const PluginWrapper* wrapper = PluginWrapper::from(plugin, "note_ports.get");
  assert(on_main_thread(wrapper));
  if (wrapper == nullptr || !asks_for_the_port("note_ports.get", index, is_input, true, info)) return false;
  info->id = 0;
  // A set of bits; the preferred dialect below must be one of them.
  info->supported_dialects = CLAP_NOTE_DIALECT_CLAP | CLAP_NOTE_DIALECT_MIDI;
  info->preferred_dialect = CLAP_NOTE_DIALECT_CLAP;
  copy_text(wrapper->descriptor().note_input_name, info->name);
  return true;
}

// The organ renders every sample as it comes: nothing is looked ahead.
uint32_t latency_get(const clap_plugin* plugin) noexcept {
  // With NDEBUG the assert disappears and nothing else uses wrapper, hence the attribute.
  [[maybe_unused]] const PluginWrapper* wrapper = PluginWrapper::from(plugin, "latency.get");
  assert(on_main_thread(wrapper));
  return 0;
}

}  // namespace

const clap_plugin_audio_ports kAudioPorts{.count = audio_port_count, .get = audio_port_get};
const clap_plugin_note_ports kNotePorts{.count = note_port_count, .get = note_port_get};
const clap_plugin_latency kLatency{.get = latency_get};

}  // namespace framework::clap

#pragma once
// What the command-line host needs of a plug-in, whatever standard loaded it. Each standard's
// loader (clap/loaded_plugin.h; others beside it) implements this on top of its own ABI.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plugin_host {

struct AudioPortInfo {
  std::string name;
  uint32_t channel_count = 0;
  bool is_main = false;
};

struct NotePortInfo {
  uint32_t id = 0;
  std::string name;
  std::vector<std::string> dialects;  // e.g. "CLAP", "MIDI"; the preferred one first
};

// One parameter as the host lists it; values are plain.
struct ParameterDescription {
  uint32_t id = 0;
  std::string name;
  std::string group;  // "/"-separated path, "" at the top
  double min = 0.0;
  double max = 1.0;
  double default_value = 0.0;
  std::string default_text;        // as the host shows it, unit included
  std::vector<std::string> flags;  // e.g. "automatable", "stepped", "hidden"
};

struct PluginInfo {
  std::string standard;  // "CLAP" or "VST3"
  std::string id;
  std::string name;
  std::string vendor;
  std::string version;
  std::string description;
  std::vector<std::string> features;
  std::vector<AudioPortInfo> audio_inputs;
  std::vector<AudioPortInfo> audio_outputs;
  std::vector<NotePortInfo> note_inputs;
  std::vector<NotePortInfo> note_outputs;
  std::vector<ParameterDescription> parameters;  // in the plug-in's order
};

// One note or MIDI-controller command, in plain MIDI terms so that every standard can carry it.
struct NoteCommand {
  enum class Kind { NoteOn, NoteOff, Controller, PitchBend, ChannelPressure };
  Kind kind = Kind::NoteOn;
  uint8_t number = 0;     // key (notes) or controller number
  double velocity = 0.0;  // notes, 0..1
  uint16_t value = 0;     // controller and pressure 0..127, pitch bend 0..16383 (8192 centre)
};

struct TimedCommand {
  uint32_t time = 0;  // sample offset within the block
  NoteCommand command;
};

// A parameter set to a plain value (in the parameter's own range, as the host lists it).
struct ParameterValue {
  uint32_t id = 0;
  double plain = 0.0;
};

class LoadedPlugin {
 public:
  // Destroys the instance (deactivating it first if needed) and unloads the library.
  virtual ~LoadedPlugin() = default;

  virtual const PluginInfo& info() const = 0;
  // Activates and starts processing; false (with `error` set) when the plug-in refuses.
  virtual bool activate(double sample_rate, uint32_t max_block_frames, std::string& error) = 0;
  // One block into `outputs` (one buffer of `frames` samples per main-output channel), with
  // `commands` in time order. False when the plug-in reports an error.
  virtual bool process(uint32_t frames, std::span<const TimedCommand> commands, std::span<float* const> outputs) = 0;
  // Stops processing and deactivates.
  virtual void deactivate() = 0;
  // Sends the value with the next block, at its first sample and before its commands, in the
  // order of the calls.
  virtual void set_parameter(const ParameterValue& value) = 0;
  // Loads a saved state as a host restores a session; false when the plug-in refuses it.
  virtual bool load_state(const std::vector<uint8_t>& bytes) = 0;
  // The state the plug-in saves, as a host keeps it with a session, once the values set so far have
  // reached it (sent now where no block took them). None, with `error` set, when it saves none.
  // While not active.
  virtual std::optional<std::vector<uint8_t>> save_state(std::string& error) = 0;
};

}  // namespace plugin_host

#pragma once
// One plug-in instance fed notes, MIDI controllers and parameter values the way each standard's
// host feeds them: under CLAP a controller is a MIDI event, under VST3 a change of the parameter
// that IMidiMapping names for it. Built from the built plug-in's files (what a host sees) or from
// the adapters in this process (so that a test can look into the product).
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "src/vornikel_plugin.h"
#include "tests/host/abuse_instance.h"

namespace plugin_host {

using abuse::Standard;

// One event at its sample within the block.
struct HostEvent {
  enum class Kind { NoteOn, NoteOff, Controller, Parameter };
  Kind kind = Kind::NoteOn;
  uint32_t time = 0;
  uint32_t number = 0;  // key, MIDI controller number or numeric parameter id
  double value = 0.0;   // velocity 0..1, the controller's 7-bit MIDI value, or the parameter's fraction of its range

  static HostEvent note_on(uint32_t time, uint8_t key) { return {Kind::NoteOn, time, key, 0.8}; }
  static HostEvent controller(uint32_t time, uint8_t number, uint8_t midi_value) {
    return {Kind::Controller, time, number, static_cast<double>(midi_value)};
  }
  static HostEvent parameter(uint32_t time, std::string_view id_text, double fraction);
};

class ControllerInstance {
 public:
  virtual ~ControllerInstance() = default;  // deactivates first when active

  // Activation and the start of processing; false at the first refusal.
  virtual bool activate(double sample_rate, uint32_t max_frames) = 0;
  // One block into the two channels (of equal length), `events` in time order; false when refused.
  virtual bool process(std::span<const HostEvent> events, std::span<float> left, std::span<float> right) = 0;
  // The product, when the instance runs in this process (null for the built plug-in).
  virtual const vornikel::VornikelPlugin* product() const = 0;
};

std::unique_ptr<ControllerInstance> open_controller_instance(Standard standard, bool in_process);

}  // namespace plugin_host

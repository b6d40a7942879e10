#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/blocks/host_note_event.h"
#include "framework/vst3/abi/imidi_mapping.h"

// VST3 delivers MIDI controllers only as parameter changes. Each controller the instrument reads
// gets a hidden, non-automatable parameter that IMidiMapping names; the adapter turns its changes
// back into timed controller events. The proxies are never saved and are not product parameters.
namespace framework::vst3 {

struct MidiProxy {
  abi::CtrlNumber controller;   // MIDI controller number, or abi::kAfterTouch / abi::kPitchBend
  abi::ParamID id;              // hashed like product parameter ids, so the two sets cannot overlap silently
  std::string_view title;
  double default_value;         // normalised, as the instrument's controllers start
};

inline constexpr size_t kMidiProxyCount = 8;
const std::array<MidiProxy, kMidiProxyCount>& midi_proxies();

// The index of the proxy for a controller or a parameter id, if there is one.
std::optional<size_t> proxy_for_controller(abi::CtrlNumber controller);
std::optional<size_t> proxy_for_param(abi::ParamID id);

// The host note event a proxy's value stands for (time and channel left at 0).
HostNoteEvent proxy_event(const MidiProxy& proxy, double value);

}  // namespace framework::vst3

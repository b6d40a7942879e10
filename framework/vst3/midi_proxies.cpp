/*
 * Holds the fixed table that ties MIDI controllers to parameter ids and searches it from either
 * side. An entry's index is what the lookups return, and it also selects the entry in
 * midi_proxies(). proxy_event turns an entry and a value back into a note event.
 */
#include "framework/vst3/midi_proxies.h"

#include <algorithm>

namespace framework::vst3 {
namespace {

// FNV-1a over the text with the top bit cleared: VST3 reserves ids with the top bit for hosts.
constexpr abi::ParamID hashed_id(std::string_view text) {
  // The product wraps modulo 2^32, as the hash needs. The id depends on the text alone, so editing
  // a string changes the parameter id that hosts know.
  uint32_t hash = 2166136261u;
  for (char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  return hash & 0x7FFFFFFFu;
}

// Pitch bend rests at 0.5, the middle of the normalized range, and expression at 1.0, fully open.
// A row missing against kMidiProxyCount would compile as a zeroed entry.
constexpr std::array<MidiProxy, kMidiProxyCount> kProxies{{
    {1, hashed_id("midi_mod_wheel"), "MIDI Mod Wheel", 0.0},
    {2, hashed_id("midi_breath"), "MIDI Breath", 0.0},
    {11, hashed_id("midi_expression"), "MIDI Expression", 1.0},
    {64, hashed_id("midi_sustain"), "MIDI Sustain", 0.0},
    {120, hashed_id("midi_all_sound_off"), "MIDI All Sound Off", 0.0},
    {123, hashed_id("midi_all_notes_off"), "MIDI All Notes Off", 0.0},
    {abi::kAfterTouch, hashed_id("midi_channel_pressure"), "MIDI Channel Pressure", 0.0},
    {abi::kPitchBend, hashed_id("midi_pitch_bend"), "MIDI Pitch Bend", 0.5},
}};

template <typename Match>
std::optional<size_t> find_proxy(Match match) {
  const auto it = std::find_if(kProxies.begin(), kProxies.end(), match);
  if (it == kProxies.end()) return std::nullopt;
  return static_cast<size_t>(it - kProxies.begin());
}

}  // namespace

const std::array<MidiProxy, kMidiProxyCount>& midi_proxies() { return kProxies; }

std::optional<size_t> proxy_for_controller(abi::CtrlNumber controller) {
  return find_proxy([controller](const MidiProxy& p) { return p.controller == controller; });
}

std::optional<size_t> proxy_for_param(abi::ParamID id) {
  return find_proxy([id](const MidiProxy& p) { return p.id == id; });
}

HostNoteEvent proxy_event(const MidiProxy& proxy, double value) {
  HostNoteEvent event;
  event.value = static_cast<float>(value);
  // The two special numbers have event kinds of their own, so they are told apart before the
  // number is narrowed to eight bits. The value stays normalized: a centred pitch bend is 0.5, not
  // 0.
  if (proxy.controller == abi::kAfterTouch) {
    event.kind = HostNoteEvent::Kind::ChannelPressure;
  } else if (proxy.controller == abi::kPitchBend) {
    event.kind = HostNoteEvent::Kind::PitchBend;
  } else {
    event.kind = HostNoteEvent::Kind::Controller;
    event.controller = static_cast<uint8_t>(proxy.controller);
  }
  return event;
}

}  // namespace framework::vst3

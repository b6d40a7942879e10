#pragma once
// The input event list a CLAP host hands to process, and builders for the events we send.
// Header-only: the host-level tests and the fuzz target build their lists with it too.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/clap/abi/events.h"

namespace plugin_host {

namespace abi = framework::clap;

class ClapEventList {
 public:
  ClapEventList() = default;
  ClapEventList(const ClapEventList&) = delete;
  ClapEventList& operator=(const ClapEventList&) = delete;

  void add(const abi::clap_event_note& event) { events_.push_back(AnyEvent{.note = event}); }
  void add(const abi::clap_event_midi& event) { events_.push_back(AnyEvent{.midi = event}); }
  void add(const abi::clap_event_transport& event) { events_.push_back(AnyEvent{.transport = event}); }
  void add(const abi::clap_event_param_value& event) { events_.push_back(AnyEvent{.param = event}); }
  void clear() { events_.clear(); }
  size_t size() const { return events_.size(); }

  // Valid while the list lives; reflects later additions.
  const abi::clap_input_events* abi() const { return &abi_; }

 private:
  // Every record starts with its header, so a slot of the largest size holds any of them.
  union AnyEvent {
    abi::clap_event_header header;
    abi::clap_event_note note;
    abi::clap_event_midi midi;
    abi::clap_event_transport transport;
    abi::clap_event_param_value param;
  };

  static const ClapEventList& of(const abi::clap_input_events* list) {
    return *static_cast<const ClapEventList*>(list->ctx);
  }

  std::vector<AnyEvent> events_;
  abi::clap_input_events abi_{
      .ctx = this,
      .size = [](const abi::clap_input_events* list) { return static_cast<uint32_t>(of(list).events_.size()); },
      .get = [](const abi::clap_input_events* list, uint32_t index) -> const abi::clap_event_header* {
        const std::vector<AnyEvent>& events = of(list).events_;
        return index < events.size() ? &events[index].header : nullptr;
      }};
};

inline abi::clap_event_header event_header(uint16_t type, uint32_t size, uint32_t time) {
  return {.size = size, .time = time, .space_id = abi::CLAP_CORE_EVENT_SPACE_ID, .type = type, .flags = 0};
}

// A CLAP note on, off or choke on port 0, any channel, with no note id.
inline abi::clap_event_note note_event(uint16_t type, uint32_t time, int16_t key, double velocity) {
  return {.header = event_header(type, sizeof(abi::clap_event_note), time),
          .note_id = -1,
          .port_index = 0,
          .channel = -1,
          .key = key,
          .velocity = velocity};
}

inline abi::clap_event_midi midi_event(uint32_t time, uint8_t status, uint8_t data1, uint8_t data2) {
  return {.header = event_header(abi::CLAP_EVENT_MIDI, sizeof(abi::clap_event_midi), time),
          .port_index = 0,
          .data = {status, data1, data2}};
}

inline abi::clap_event_transport transport_event(uint32_t time, double tempo_bpm) {
  abi::clap_event_transport event{};
  event.header = event_header(abi::CLAP_EVENT_TRANSPORT, sizeof(abi::clap_event_transport), time);
  event.flags = abi::CLAP_TRANSPORT_HAS_TEMPO;
  event.tempo = tempo_bpm;
  return event;
}

// A value for every note, key and channel (the plug-in's parameters are global).
inline abi::clap_event_param_value param_value_event(uint32_t time, abi::clap_id id, double value) {
  return {.header = event_header(abi::CLAP_EVENT_PARAM_VALUE, sizeof(abi::clap_event_param_value), time),
          .param_id = id,
          .cookie = nullptr,
          .note_id = -1,
          .port_index = -1,
          .channel = -1,
          .key = -1,
          .value = value};
}

}  // namespace plugin_host

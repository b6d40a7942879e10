#include "bench/peers/legacy_event_port.h"

#include <lv2/midi/midi.h>

LV2_DISABLE_DEPRECATION_WARNINGS

namespace bench {
namespace {

constexpr uint32_t kEventBufferBytes = 8192;

// Only plain MIDI travels here, so no event ever needs reference counting.
uint32_t no_reference(LV2_Event_Callback_Data, LV2_Event*) { return 0; }

}  // namespace

LegacyEventHost::LegacyEventHost(UridTable& urids)
    : urids_(urids), uri_map_{this, &LegacyEventHost::uri_to_id}, event_{this, &no_reference, &no_reference} {}

// One table for every context: its ids are small enough for the event extension's 16 bits.
uint32_t LegacyEventHost::uri_to_id(LV2_URI_Map_Callback_Data data, const char*, const char* uri) {
  return static_cast<LegacyEventHost*>(data)->urids_.map(uri);
}

EventMidiInput::EventMidiInput(UridTable& urids)
    : words_(kEventBufferBytes / sizeof(uint64_t)),
      buffer_{},
      end_{},
      midi_event_(static_cast<uint16_t>(urids.map(LV2_MIDI__MidiEvent))) {
  buffer_.capacity = kEventBufferBytes;
  clear();
}

bool EventMidiInput::add(uint32_t frame, const std::array<uint8_t, 3>& message) {
  return lv2_event_write(&end_, frame, 0, midi_event_, static_cast<uint16_t>(message.size()), message.data());
}

void EventMidiInput::clear() {
  lv2_event_buffer_reset(&buffer_, LV2_EVENT_AUDIO_STAMP, reinterpret_cast<uint8_t*>(words_.data()));
  lv2_event_begin(&end_, &buffer_);
}

}  // namespace bench

LV2_RESTORE_WARNINGS

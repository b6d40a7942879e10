/*
 * Turns one host event into one block event, or into a verdict that it is ignored or malformed.
 * convert_event picks the record type by the header, checks its size and hands notes and raw MIDI
 * to their own converters, so both end as the same kind of note event. It stamps the time last,
 * for all kinds alike. Nothing here keeps state or allocates, which suits the audio thread.
 */
#include "framework/clap/event_conversion.h"

#include <cmath>

namespace framework::clap {
namespace {

constexpr int kMidiChannels = 16;
constexpr int kLastKey = 127;
constexpr float kMidiDataMax = 127.0f;
constexpr uint32_t kBendCentre = 8192;
constexpr uint32_t kBendMax = 16383;

ConvertedEvent taken_note(const HostNoteEvent& note) {
  ConvertedEvent converted{.fate = EventFate::Taken, .event = {}};
  converted.event.kind = BlockEvent::Kind::Note;
  converted.event.note = note;
  return converted;
}

constexpr ConvertedEvent kIgnored{.fate = EventFate::Ignored, .event = {}};
constexpr ConvertedEvent kMalformed{.fate = EventFate::Malformed, .event = {}};

// The channel only labels the event (the instrument listens on all); "any channel" reads as 0.
uint8_t channel_of(int16_t channel) {
  return channel >= 0 && channel < kMidiChannels ? static_cast<uint8_t>(channel) : 0;
}

// 0 gives 0, the centre 8192 gives exactly 0.5 and 16383 gives 1: each half is scaled on its own,
// since the 14-bit range has one step more below the centre than above it.
float bend_value(uint32_t bend) {
  // The divisor is 16384 below the centre and 16382 above it: 4096 gives 0.25, and 16383 gives 0.5
  // + 8191 / 16382 = 1.
  if (bend <= kBendCentre) return static_cast<float>(bend) / static_cast<float>(2 * kBendCentre);
  return 0.5f + static_cast<float>(bend - kBendCentre) / static_cast<float>(2 * (kBendMax - kBendCentre));
}

ConvertedEvent convert_note(const clap_event_note& note, HostNoteEvent::Kind kind) {
  // kNoKey stands for "any key" and must pass; other negative keys and those above 127 are
  // rejected before they can reach code that indexes by key.
  if (note.key != HostNoteEvent::kNoKey && (note.key < 0 || note.key > kLastKey)) return kMalformed;
  return taken_note(HostNoteEvent{.time = 0,
                                  .kind = kind,
                                  .key = note.key,
                                  .channel = channel_of(note.channel),
                                  .controller = 0,
                                  .value = static_cast<float>(note.velocity)});
}

template <typename Record>
const Record* record_of(const clap_event_header& header) {
  // The size is checked before the cast, since reading a shorter record would run past its end. A
  // larger size passes, so a record with fields added at its end still converts. The cast relies
  // on the header being the record's first member.
  if (header.size < sizeof(Record)) return nullptr;
  return reinterpret_cast<const Record*>(&header);
}

}  // namespace

ConvertedEvent convert_midi(const uint8_t (&data)[3]) {
  const uint8_t status = data[0];
  // Below 0x80 the byte is data, not a status, and there is no earlier message here to apply it
  // to.
  if (status < 0x80) return kMalformed;
  // The low four bits are the channel, counted from 0, and the high four the message kind: 0x93 is
  // a note-on on channel 3.
  HostNoteEvent note{.time = 0, .kind = HostNoteEvent::Kind::NoteOn, .key = HostNoteEvent::kNoKey,
                     .channel = static_cast<uint8_t>(status & 0x0f), .controller = 0, .value = 0.0f};
  // MIDI data bytes carry seven bits, so a set top bit means a broken message.
  const bool two_data_bytes_valid = data[1] <= kLastKey && data[2] <= kLastKey;
  switch (status & 0xf0) {
    case 0x80:
    case 0x90:
      if (!two_data_bytes_valid) return kMalformed;
      note.kind = (status & 0xf0) == 0x90 ? HostNoteEvent::Kind::NoteOn : HostNoteEvent::Kind::NoteOff;
      note.key = data[1];
      note.value = static_cast<float>(data[2]) / kMidiDataMax;
      return taken_note(note);
    case 0xb0:
      if (!two_data_bytes_valid) return kMalformed;
      note.kind = HostNoteEvent::Kind::Controller;
      note.controller = data[1];
      note.value = static_cast<float>(data[2]) / kMidiDataMax;
      return taken_note(note);
    case 0xd0:
      // This message has one data byte; the third is unused and must not cause a rejection.
      if (data[1] > kLastKey) return kMalformed;
      note.kind = HostNoteEvent::Kind::ChannelPressure;
      note.value = static_cast<float>(data[1]) / kMidiDataMax;
      return taken_note(note);
    case 0xe0:
      if (!two_data_bytes_valid) return kMalformed;
      note.kind = HostNoteEvent::Kind::PitchBend;
      // The low seven bits come first: bytes 0 and 64 give 64 << 7 = 8192, the centre, hence 0.5.
      note.value = bend_value(static_cast<uint32_t>(data[1]) | static_cast<uint32_t>(data[2]) << 7);
      return taken_note(note);
    default:  // polyphonic pressure, program change, system messages: nothing the organ uses
      return kIgnored;
  }
}

TransportInfo convert_transport(const clap_event_transport* transport) {
  if (transport == nullptr || (transport->flags & CLAP_TRANSPORT_HAS_TEMPO) == 0) return {};
  // Both tests are needed: NaN compares false with 0 and would pass the second alone, as would
  // infinity.
  if (!std::isfinite(transport->tempo) || transport->tempo <= 0.0) return {};
  return TransportInfo{.tempo_bpm = transport->tempo};
}

ConvertedEvent convert_event(const clap_event_header& header) {
  // Type numbers have meaning only within their space; the same number in another space is a
  // different event.
  if (header.space_id != CLAP_CORE_EVENT_SPACE_ID) return kIgnored;
  ConvertedEvent converted = kIgnored;
  switch (header.type) {
    case CLAP_EVENT_NOTE_ON:
    case CLAP_EVENT_NOTE_OFF:
    case CLAP_EVENT_NOTE_CHOKE: {
      const auto* note = record_of<clap_event_note>(header);
      if (note == nullptr) return kMalformed;
      const HostNoteEvent::Kind kind = header.type == CLAP_EVENT_NOTE_ON    ? HostNoteEvent::Kind::NoteOn
                                       : header.type == CLAP_EVENT_NOTE_OFF ? HostNoteEvent::Kind::NoteOff
                                                                            : HostNoteEvent::Kind::Choke;
      converted = convert_note(*note, kind);
      break;
    }
    case CLAP_EVENT_MIDI: {
      const auto* midi = record_of<clap_event_midi>(header);
      if (midi == nullptr) return kMalformed;
      converted = convert_midi(midi->data);
      break;
    }
    case CLAP_EVENT_TRANSPORT: {
      const auto* transport = record_of<clap_event_transport>(header);
      if (transport == nullptr) return kMalformed;
      // A transport record without a usable tempo is still taken, and passes on a default
      // TransportInfo instead of leaving the change unreported.
      converted.fate = EventFate::Taken;
      converted.event.kind = BlockEvent::Kind::Transport;
      converted.event.transport = convert_transport(transport);
      break;
    }
    case CLAP_EVENT_PARAM_VALUE: {
      const auto* value = record_of<clap_event_param_value>(header);
      if (value == nullptr) return kMalformed;
      converted.fate = EventFate::Taken;
      converted.event.kind = BlockEvent::Kind::ParameterValue;
      converted.event.param_id = value->param_id;
      converted.event.param_value = value->value;
      break;
    }
    default:  // modulation (no parameter is modulatable), gestures, expressions, sysex, MIDI 2.0
      return kIgnored;
  }
  // The sample offset goes into the block event only; the time inside a note stays 0.
  converted.event.time = header.time;
  return converted;
}

}  // namespace framework::clap

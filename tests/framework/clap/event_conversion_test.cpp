/*
 * Checks how CLAP event records and raw MIDI bytes turn into the framework's BlockEvent, and which
 * fate each input gets. Taken means the event's fields can be read, Malformed marks a short record
 * or a value out of range, and Ignored marks input the framework has no use for. convert_event
 * receives only the header and finds the full record from it, so the header's size and type must
 * describe the object it sits in. Most tests build a valid record and then spoil one field.
 */
#include "framework/clap/event_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace framework::clap {
namespace {

using Kind = HostNoteEvent::Kind;

// Rows that are not Taken leave out everything after the fate, because the test stops there for
// them.
struct MidiCase {
  const char* name;
  uint8_t data[3];
  EventFate fate;
  Kind kind = Kind::NoteOn;
  int16_t key = HostNoteEvent::kNoKey;
  uint8_t channel = 0;
  uint8_t controller = 0;
  float value = 0.0f;
};

TEST(ClapEventConversion, MidiChannelMessagesBecomeNormalisedHostEvents) {
  // The low four bits of the status byte are the channel, so 0x93 gives 3. Data bytes are divided
  // by 127, but the bend is not a plain division by its maximum: 0x00, 0x40 is 64 * 128 = 8192,
  // and 8192 / 16383 would be slightly more than the exact 0.5 expected here. A note-on with
  // velocity 0 stays a NoteOn. Channel pressure has one data byte, so the 0xff after it does no
  // harm.
  const std::vector<MidiCase> cases = {
      {"note on", {0x90, 60, 127}, EventFate::Taken, Kind::NoteOn, 60, 0, 0, 1.0f},
      {"note on, channel 4", {0x93, 61, 0}, EventFate::Taken, Kind::NoteOn, 61, 3, 0, 0.0f},
      {"note off", {0x80, 127, 64}, EventFate::Taken, Kind::NoteOff, 127, 0, 0, 64.0f / 127.0f},
      {"sustain pedal down", {0xb0, 64, 127}, EventFate::Taken, Kind::Controller, -1, 0, 64, 1.0f},
      {"mod wheel at 0", {0xbf, 1, 0}, EventFate::Taken, Kind::Controller, -1, 15, 1, 0.0f},
      {"channel pressure", {0xd0, 127, 0xff}, EventFate::Taken, Kind::ChannelPressure, -1, 0, 0, 1.0f},
      {"bend centre 8192 is exactly one half", {0xe0, 0x00, 0x40}, EventFate::Taken, Kind::PitchBend, -1, 0, 0, 0.5f},
      {"bend lowest", {0xe0, 0x00, 0x00}, EventFate::Taken, Kind::PitchBend, -1, 0, 0, 0.0f},
      {"bend highest", {0xe0, 0x7f, 0x7f}, EventFate::Taken, Kind::PitchBend, -1, 0, 0, 1.0f},
      {"status byte below 0x80", {0x3c, 60, 100}, EventFate::Malformed},
      {"key byte above 127", {0x90, 0x80, 100}, EventFate::Malformed},
      {"velocity byte above 127", {0x80, 60, 0xff}, EventFate::Malformed},
      {"controller value above 127", {0xb0, 7, 0x80}, EventFate::Malformed},
      {"pressure above 127", {0xd0, 0x80, 0}, EventFate::Malformed},
      {"bend byte above 127", {0xe0, 0x00, 0x80}, EventFate::Malformed},
      {"polyphonic pressure is not used", {0xa0, 60, 10}, EventFate::Ignored},
      {"program change is not used", {0xc0, 5, 0}, EventFate::Ignored},
      {"clock is not used", {0xf8, 0, 0}, EventFate::Ignored},
  };
  for (const MidiCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ConvertedEvent converted = convert_midi(c.data);
    ASSERT_EQ(converted.fate, c.fate);
    if (c.fate != EventFate::Taken) continue;
    const HostNoteEvent& note = converted.event.note;
    EXPECT_EQ(converted.event.kind, BlockEvent::Kind::Note);
    EXPECT_EQ(note.kind, c.kind);
    EXPECT_EQ(note.key, c.key);
    EXPECT_EQ(note.channel, c.channel);
    EXPECT_EQ(note.controller, c.controller);
    // An exact comparison, so the centre and both ends of the bend range may not be off by even a
    // rounding error.
    EXPECT_EQ(note.value, c.value);
  }
}

TEST(ClapEventConversion, PitchBendRisesStrictlyOverThe14BitRange) {
  // Starts below the range so that bend 0, which gives 0.0, passes the strict comparison too.
  float previous = -1.0f;
  for (uint32_t bend = 0; bend <= 16383; ++bend) {
    // The low seven bits go first: bend 8192 is sent as 0x00, 0x40. All 16384 values are tried, so
    // a flat or falling step anywhere, such as around the centre, is found.
    const uint8_t data[3] = {0xe0, static_cast<uint8_t>(bend & 0x7f), static_cast<uint8_t>(bend >> 7)};
    const float value = convert_midi(data).event.note.value;
    ASSERT_GT(value, previous) << "bend " << bend;
    previous = value;
  }
}

// Builds a complete, valid note record for no particular channel or note id; callers change a
// single field to make it fail.
clap_event_note note_event(uint16_t type, int16_t key, double velocity, uint32_t time = 0) {
  return clap_event_note{
      .header = {.size = sizeof(clap_event_note), .time = time, .space_id = CLAP_CORE_EVENT_SPACE_ID, .type = type,
                 .flags = 0},
      .note_id = -1, .port_index = 0, .channel = -1, .key = key, .velocity = velocity};
}

TEST(ClapEventConversion, NoteEventsKeepKeysInRangeOrNoKeyAndDropTheRest) {
  struct Case {
    int16_t key;
    EventFate fate;
  };
  // The accepted range is -1 to 127, where -1 names no single key and passes through unchanged.
  // The values next to both ends, -2 and 128, must be refused.
  for (const Case c : {Case{-1, EventFate::Taken}, Case{0, EventFate::Taken}, Case{127, EventFate::Taken},
                       Case{128, EventFate::Malformed}, Case{-2, EventFate::Malformed},
                       Case{32767, EventFate::Malformed}}) {
    for (uint16_t type : {CLAP_EVENT_NOTE_ON, CLAP_EVENT_NOTE_OFF, CLAP_EVENT_NOTE_CHOKE}) {
      SCOPED_TRACE("key " + std::to_string(c.key) + " type " + std::to_string(type));
      const clap_event_note note = note_event(type, c.key, 0.25, 37);
      const ConvertedEvent converted = convert_event(note.header);
      ASSERT_EQ(converted.fate, c.fate);
      if (c.fate != EventFate::Taken) continue;
      EXPECT_EQ(converted.event.time, 37u);
      EXPECT_EQ(converted.event.note.key, c.key);
      // 0.25 is exact in both double and float, so the narrowing cannot disturb the comparison.
      EXPECT_EQ(converted.event.note.value, 0.25f);
      EXPECT_EQ(converted.event.note.channel, 0) << "any channel reads as channel 1";
      const Kind expected = type == CLAP_EVENT_NOTE_ON ? Kind::NoteOn : type == CLAP_EVENT_NOTE_OFF ? Kind::NoteOff
                                                                                                  : Kind::Choke;
      EXPECT_EQ(converted.event.note.kind, expected);
    }
  }
}

TEST(ClapEventConversion, RecordsThatAreShortForeignOrUnusedAreNotTaken) {
  clap_event_note short_note = note_event(CLAP_EVENT_NOTE_ON, 60, 1.0);
  // The whole record is there in memory; the size it declares decides, and one byte too few is
  // enough to refuse it.
  short_note.header.size = sizeof(clap_event_note) - 1;
  EXPECT_EQ(convert_event(short_note.header).fate, EventFate::Malformed);

  clap_event_note foreign = note_event(CLAP_EVENT_NOTE_ON, 60, 1.0);
  // Type numbers have a meaning only within their event space, so a record from another space is
  // passed over and not called malformed, even though its type matches a note-on.
  foreign.header.space_id = 7;
  EXPECT_EQ(convert_event(foreign.header).fate, EventFate::Ignored);

  clap_event_param_value param{};
  param.header = {.size = sizeof(param), .time = 0, .space_id = 0, .type = CLAP_EVENT_PARAM_MOD, .flags = 0};
  EXPECT_EQ(convert_event(param.header).fate, EventFate::Ignored) << "no parameter is modulatable";
  param.header.type = CLAP_EVENT_PARAM_VALUE;
  param.header.size = sizeof(param) - 1;
  EXPECT_EQ(convert_event(param.header).fate, EventFate::Malformed);

  clap_event_midi midi{};
  midi.header = {.size = sizeof(midi), .time = 12, .space_id = 0, .type = CLAP_EVENT_MIDI, .flags = 0};
  midi.data[0] = 0x90;
  midi.data[1] = 60;
  midi.data[2] = 100;
  const ConvertedEvent converted = convert_event(midi.header);
  ASSERT_EQ(converted.fate, EventFate::Taken);
  EXPECT_EQ(converted.event.time, 12u);
  // The data bytes lie at 18 to 20, so a size of 20 cuts off the last one.
  midi.header.size = 20;
  EXPECT_EQ(convert_event(midi.header).fate, EventFate::Malformed);
}

TEST(ClapEventConversion, ParameterValueKeepsItsIdPlainValueAndTime) {
  clap_event_param_value param{};
  param.header = {.size = sizeof(param), .time = 37, .space_id = 0, .type = CLAP_EVENT_PARAM_VALUE, .flags = 0};
  // The id needs more than 16 bits and the value lies outside 0 to 1, so a narrowed id or a
  // normalised or clamped value would show.
  param.param_id = 0x1234567;
  param.value = -6.5;
  const ConvertedEvent converted = convert_event(param.header);
  ASSERT_EQ(converted.fate, EventFate::Taken);
  EXPECT_EQ(converted.event.kind, BlockEvent::Kind::ParameterValue);
  EXPECT_EQ(converted.event.time, 37u);
  EXPECT_EQ(converted.event.param_id, 0x1234567u);
  EXPECT_EQ(converted.event.param_value, -6.5);
}

TEST(ClapEventConversion, TransportGivesATempoOnlyWhenItCarriesAUsableOne) {
  struct Case {
    uint32_t flags;
    double tempo;
    std::optional<double> expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The flag decides first: 133.5 without it gives no tempo. With it, the number must still be
  // finite and above zero.
  for (const Case c : {Case{CLAP_TRANSPORT_HAS_TEMPO, 133.5, 133.5}, Case{0, 133.5, std::nullopt},
                       Case{CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_IS_PLAYING, 60.0, 60.0},
                       Case{CLAP_TRANSPORT_HAS_TEMPO, nan, std::nullopt},
                       Case{CLAP_TRANSPORT_HAS_TEMPO, inf, std::nullopt},
                       Case{CLAP_TRANSPORT_HAS_TEMPO, 0.0, std::nullopt}}) {
    SCOPED_TRACE("tempo " + std::to_string(c.tempo) + " flags " + std::to_string(c.flags));
    clap_event_transport transport{};
    transport.header = {.size = sizeof(transport), .time = 5, .space_id = 0, .type = CLAP_EVENT_TRANSPORT, .flags = 0};
    transport.flags = c.flags;
    transport.tempo = c.tempo;
    EXPECT_EQ(convert_transport(&transport).tempo_bpm, c.expected);
    const ConvertedEvent converted = convert_event(transport.header);
    // An unusable tempo does not make the record malformed. The event is still taken, with an
    // empty tempo.
    ASSERT_EQ(converted.fate, EventFate::Taken);
    EXPECT_EQ(converted.event.kind, BlockEvent::Kind::Transport);
    EXPECT_EQ(converted.event.time, 5u);
    EXPECT_EQ(converted.event.transport.tempo_bpm, c.expected);
  }
  // CLAP lets a host pass a null transport to process, which has to read as "no tempo".
  EXPECT_FALSE(convert_transport(nullptr).tempo_bpm.has_value());
}

}  // namespace
}  // namespace framework::clap

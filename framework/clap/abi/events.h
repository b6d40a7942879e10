#pragma once
// CLAP C ABI, written by us: the event header, the event records we read, and the event lists.
#include "framework/clap/abi/base.h"

namespace framework::clap {

inline constexpr uint16_t CLAP_CORE_EVENT_SPACE_ID = 0;

struct clap_event_header {
  uint32_t size;  // of the whole event record, header included
  uint32_t time;  // sample offset within the block
  uint16_t space_id;
  uint16_t type;
  uint32_t flags;
};

enum : uint32_t {
  CLAP_EVENT_IS_LIVE = 1 << 0,
  CLAP_EVENT_DONT_RECORD = 1 << 1,
};

enum : uint16_t {
  CLAP_EVENT_NOTE_ON = 0,
  CLAP_EVENT_NOTE_OFF = 1,
  CLAP_EVENT_NOTE_CHOKE = 2,
  CLAP_EVENT_NOTE_END = 3,
  CLAP_EVENT_NOTE_EXPRESSION = 4,
  CLAP_EVENT_PARAM_VALUE = 5,
  CLAP_EVENT_PARAM_MOD = 6,
  CLAP_EVENT_PARAM_GESTURE_BEGIN = 7,
  CLAP_EVENT_PARAM_GESTURE_END = 8,
  CLAP_EVENT_TRANSPORT = 9,
  CLAP_EVENT_MIDI = 10,
  CLAP_EVENT_MIDI_SYSEX = 11,
  CLAP_EVENT_MIDI2 = 12,
};

// Note on, off, choke and end. A key, channel, port or note id of -1 matches every one.
struct clap_event_note {
  clap_event_header header;
  int32_t note_id;
  int16_t port_index;
  int16_t channel;
  int16_t key;
  double velocity;  // 0..1
};

struct clap_event_param_value {
  clap_event_header header;
  clap_id param_id;
  void* cookie;
  int32_t note_id;
  int16_t port_index;
  int16_t channel;
  int16_t key;
  double value;
};

struct clap_event_param_gesture {
  clap_event_header header;
  clap_id param_id;
};

// Fixed-point positions: 31 fractional bits.
using clap_beattime = int64_t;
using clap_sectime = int64_t;

enum : uint32_t {
  CLAP_TRANSPORT_HAS_TEMPO = 1 << 0,
  CLAP_TRANSPORT_HAS_BEATS_TIMELINE = 1 << 1,
  CLAP_TRANSPORT_HAS_SECONDS_TIMELINE = 1 << 2,
  CLAP_TRANSPORT_HAS_TIME_SIGNATURE = 1 << 3,
  CLAP_TRANSPORT_IS_PLAYING = 1 << 4,
  CLAP_TRANSPORT_IS_RECORDING = 1 << 5,
  CLAP_TRANSPORT_IS_LOOP_ACTIVE = 1 << 6,
  CLAP_TRANSPORT_IS_WITHIN_PRE_ROLL = 1 << 7,
};

struct clap_event_transport {
  clap_event_header header;
  uint32_t flags;
  clap_beattime song_pos_beats;
  clap_sectime song_pos_seconds;
  double tempo;      // beats per minute, when CLAP_TRANSPORT_HAS_TEMPO is set
  double tempo_inc;  // per sample
  clap_beattime loop_start_beats;
  clap_beattime loop_end_beats;
  clap_sectime loop_start_seconds;
  clap_sectime loop_end_seconds;
  clap_beattime bar_start;
  int32_t bar_number;
  uint16_t tsig_num;
  uint16_t tsig_denom;
};

// One MIDI 1.0 channel message: status byte, then up to two data bytes.
struct clap_event_midi {
  clap_event_header header;
  uint16_t port_index;
  uint8_t data[3];
};

struct clap_input_events {
  void* ctx;
  uint32_t (*size)(const clap_input_events* list);
  const clap_event_header* (*get)(const clap_input_events* list, uint32_t index);
};

struct clap_output_events {
  void* ctx;
  bool (*try_push)(const clap_output_events* list, const clap_event_header* event);
};

}  // namespace framework::clap

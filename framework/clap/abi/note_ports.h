/*
 * Lays out the table through which a host lists the plug-in's note inputs and outputs.
 */
#pragma once
// CLAP C ABI, written by us: the note-ports extension.
#include "framework/clap/abi/plugin.h"

namespace framework::clap {

inline constexpr char CLAP_EXT_NOTE_PORTS[] = "clap.note-ports";

enum : uint32_t {
  CLAP_NOTE_DIALECT_CLAP = 1 << 0,
  CLAP_NOTE_DIALECT_MIDI = 1 << 1,
  CLAP_NOTE_DIALECT_MIDI_MPE = 1 << 2,
  CLAP_NOTE_DIALECT_MIDI2 = 1 << 3,
};

struct clap_note_port_info {
  clap_id id;
  uint32_t supported_dialects;
  // One single bit out of supported_dialects: a port taking CLAP and MIDI has 1 | 2 = 3 there and
  // either 1 or 2 here.
  uint32_t preferred_dialect;
  char name[CLAP_NAME_SIZE];
};

struct clap_plugin_note_ports {
  uint32_t (*count)(const clap_plugin* plugin, bool is_input);
  bool (*get)(const clap_plugin* plugin, uint32_t index, bool is_input, clap_note_port_info* info);
};

}  // namespace framework::clap

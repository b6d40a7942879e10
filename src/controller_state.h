#pragma once
#include <array>
#include <cstdint>

#include "framework/blocks/host_note_event.h"
#include "src/expanded_note_events.h"

namespace vornikel {

// The audio side's record of the sustain pedal and the MIDI controllers. Audio thread only.
struct ControllerState {
  // Notes whose release the pedal holds back: notes 0..63 in word 0, 64..127 in word 1.
  std::array<uint64_t, 2> sustained{};
  float pitch_bend = 0.0f;  // -1..1
  float mod_wheel = 0.0f;   // controller 1, 0..1
  float aftertouch = 0.0f;  // channel pressure, 0..1
  float breath = 0.0f;      // controller 2, 0..1
  float expression = 1.0f;  // controller 11, 0..1
  bool pedal_down = false;  // controller 64
  bool pedal_latch = false;  // toggled at every press of the pedal
  bool pedal_holds = true;   // the "pedal_hold" parameter, copied at the start of every block

  // Applies one host event (its channel is ignored) and says which notes to press or release.
  ExpandedNoteEvents apply_event(const framework::HostNoteEvent& event);
  // Releases first..last, or, while the pedal holds notes, marks them held and releases nothing.
  ExpandedNoteEvents release_notes(uint8_t first, uint8_t last);
  // Forgets the pedal and the held notes; the controller values stay.
  void clear();
};

}  // namespace vornikel

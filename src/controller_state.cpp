/*
 * Turns host note and controller events into notes to press, release or choke, while keeping the
 * pedal and controller values up to date. Note-offs pass through release_notes, which either
 * releases at once or marks the notes in `sustained`; lifting the pedal later releases those
 * marked.
 */
#include "src/controller_state.h"

#include <algorithm>
#include <cmath>

namespace vornikel {
namespace {

using framework::HostNoteEvent;

constexpr uint8_t kModWheel = 1;
constexpr uint8_t kBreath = 2;
constexpr uint8_t kExpression = 11;
constexpr uint8_t kSustainPedal = 64;
constexpr uint8_t kAllSoundOff = 120;
constexpr uint8_t kAllNotesOff = 123;
constexpr uint8_t kLastNote = 127;
constexpr float kPedalDownFrom = 0.5f;

// Note 64 lands in word 1, bit 0. Notes must stay at or below 127, or the index leaves the array.
void set_sustained(std::array<uint64_t, 2>& masks, uint8_t note) { masks[note / 64] |= uint64_t{1} << (note % 64); }
void clear_sustained(std::array<uint64_t, 2>& masks, uint8_t note) { masks[note / 64] &= ~(uint64_t{1} << (note % 64)); }

// A value that is not a number leaves the stored value as it was.
void store_unit(float& stored, float value) {
  if (!std::isnan(value)) stored = std::clamp(value, 0.0f, 1.0f);
}

bool has_note(const HostNoteEvent& event) { return event.key >= 0 && event.key <= kLastNote; }

}  // namespace

ExpandedNoteEvents ControllerState::release_notes(uint8_t first, uint8_t last) {
  if (!(pedal_down && pedal_holds)) return ExpandedNoteEvents::release_range(first, last);
  // The counter is wider than uint8_t so that it can pass `last` even at 255; the second bound
  // keeps the mask index valid.
  for (unsigned note = first; note <= last && note <= kLastNote; ++note) {
    set_sustained(sustained, static_cast<uint8_t>(note));
  }
  return {};
}

void ControllerState::clear() {
  sustained = {};
  pedal_down = false;
  pedal_latch = false;
}

ExpandedNoteEvents ControllerState::apply_event(const HostNoteEvent& event) {
  // The adapters deliver keys 0..127 or none; any other key is not a note this instrument has.
  const bool with_note = has_note(event);
  if (!with_note && event.key != HostNoteEvent::kNoKey) return {};
  // Without a key, 0 is a mere placeholder; the note cases below test with_note before using it.
  const auto note = static_cast<uint8_t>(with_note ? event.key : 0);

  switch (event.kind) {
    case HostNoteEvent::Kind::NoteOn:
      if (!with_note) return {};
      if (!(event.value > 0.0f)) return release_notes(note, note);  // velocity 0 (or NaN) is a release
      // The key is down again, so its earlier held release is dropped; otherwise lifting the pedal
      // would cut the new note.
      clear_sustained(sustained, note);
      return ExpandedNoteEvents::single({PackedNoteEvent::kNoteOn, note, event.value});
    case HostNoteEvent::Kind::NoteOff:
      return with_note ? release_notes(note, note) : release_notes(0, kLastNote);
    case HostNoteEvent::Kind::Choke:
      if (!with_note) {
        sustained = {};
        return ExpandedNoteEvents::choke_range(0, kLastNote);
      }
      clear_sustained(sustained, note);
      return ExpandedNoteEvents::choke_range(note, note);
    case HostNoteEvent::Kind::ChannelPressure:
      store_unit(aftertouch, event.value);
      return {};
    case HostNoteEvent::Kind::PitchBend:
      // Maps 0..1 onto -1..1: 0.5 is the centre, 0, and 0.75 gives 0.5.
      if (!std::isnan(event.value)) pitch_bend = std::clamp(2.0f * event.value - 1.0f, -1.0f, 1.0f);
      return {};
    case HostNoteEvent::Kind::Controller:
      break;
  }

  switch (event.controller) {
    case kModWheel:
      store_unit(mod_wheel, event.value);
      return {};
    case kBreath:
      store_unit(breath, event.value);
      return {};
    case kExpression:
      store_unit(expression, event.value);
      return {};
    case kSustainPedal: {
      const bool down = event.value >= kPedalDownFrom;  // NaN counts as up
      // Acts on changes alone, so a run of values above the threshold toggles the latch once.
      if (down && !pedal_down) {
        pedal_latch = !pedal_latch;
        pedal_down = true;
      } else if (!down && pedal_down) {
        pedal_down = false;
        // Copied before clearing, because the release needs the old marks. Keys still pressed have
        // no mark and sound on.
        const std::array<uint64_t, 2> held = sustained;
        sustained = {};
        return ExpandedNoteEvents::release_sustained(held);
      }
      return {};
    }
    case kAllSoundOff:
      sustained = {};
      return ExpandedNoteEvents::choke_range(0, kLastNote);
    case kAllNotesOff:
      // Bypasses release_notes, so the notes end even with the pedal down, unlike a NoteOff
      // without a key.
      sustained = {};
      return ExpandedNoteEvents::release_range(0, kLastNote);
    default:
      return {};
  }
}

}  // namespace vornikel

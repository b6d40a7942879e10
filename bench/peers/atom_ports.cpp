/*
 * Keeps the LV2 atom buffers behind a plug-in's ports. The input is a sequence that takes MIDI
 * events until it is cleared; the output is an atom header that must be set again before each run,
 * since the plug-in overwrites it.
 */
#include "bench/peers/atom_ports.h"

#include <lv2/atom/util.h>
#include <lv2/midi/midi.h>

namespace bench {
namespace {

// An atom's size field leaves out its own 8-byte header: 8192 - 8 = 8184.
constexpr uint32_t kBodyCapacity = kAtomBufferBytes - sizeof(LV2_Atom);

// The message must follow the header directly, because the append call copies the body from the
// bytes right behind it.
struct MidiAtomEvent {
  LV2_Atom_Event header;
  std::array<uint8_t, 3> message;
};

}  // namespace

AtomMidiInput::AtomMidiInput(UridTable& urids)
    : words_(kAtomBufferBytes / sizeof(uint64_t)), midi_event_(urids.map(LV2_MIDI__MidiEvent)) {
  LV2_Atom_Sequence* seq = sequence();
  seq->atom.type = urids.map(LV2_ATOM__Sequence);
  seq->body.unit = 0;  // time stamps in audio frames
  seq->body.pad = 0;
  clear();
}

bool AtomMidiInput::add(uint32_t frame, const std::array<uint8_t, 3>& message) {
  MidiAtomEvent event{};
  event.header.time.frames = frame;
  event.header.body.size = static_cast<uint32_t>(message.size());
  event.header.body.type = midi_event_;
  event.message = message;
  return lv2_atom_sequence_append_event(sequence(), kBodyCapacity, &event.header) != nullptr;
}

void AtomMidiInput::clear() { lv2_atom_sequence_clear(sequence()); }

AtomOutput::AtomOutput(UridTable& urids)
    : words_(kAtomBufferBytes / sizeof(uint64_t)), chunk_(urids.map(LV2_ATOM__Chunk)) {
  offer_capacity();
}

void AtomOutput::offer_capacity() {
  atom()->type = chunk_;
  atom()->size = kBodyCapacity;
}

}  // namespace bench

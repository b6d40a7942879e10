#pragma once
#include <lv2/atom/atom.h>

#include <cstdint>
#include <vector>

#include "bench/peers/midi_input_port.h"
#include "bench/peers/urid_table.h"

namespace bench {

// Atoms must be 64-bit aligned, so their buffers are made of 64-bit words.
inline constexpr uint32_t kAtomBufferBytes = 8192;

// A MIDI input port of the atom extension: a sequence of MIDI events timed in frames.
class AtomMidiInput final : public MidiInputPort {
 public:
  explicit AtomMidiInput(UridTable& urids);
  void* buffer() override { return sequence(); }
  bool add(uint32_t frame, const std::array<uint8_t, 3>& message) override;
  void clear() override;

 private:
  LV2_Atom_Sequence* sequence() { return reinterpret_cast<LV2_Atom_Sequence*>(words_.data()); }

  std::vector<uint64_t> words_;
  LV2_URID midi_event_;
};

// An atom output port: before each run the host offers its whole capacity as an empty chunk.
class AtomOutput {
 public:
  explicit AtomOutput(UridTable& urids);
  void* buffer() { return atom(); }
  void offer_capacity();

 private:
  LV2_Atom* atom() { return reinterpret_cast<LV2_Atom*>(words_.data()); }

  std::vector<uint64_t> words_;
  LV2_URID chunk_;
};

}  // namespace bench

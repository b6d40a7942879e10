#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace vornikel {

// The notes whose keys are down, for the editor's keyboard: notes 0..63 in word 0, 64..127 in
// word 1. The audio thread changes bits with sequentially consistent atomic or/and; the editor
// reads them on its own thread. Notes 128 and above never touch the set.
class HeldNotes {
 public:
  void set(uint8_t note);
  void clear(uint8_t note);
  bool is_set(uint8_t note) const;

 private:
  std::array<std::atomic<uint64_t>, 2> words_{};
};

}  // namespace vornikel

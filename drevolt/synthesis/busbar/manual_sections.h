#pragma once
// The three key sections of the two organ models, each a ManualKeys with its own contact map,
// row count and tag. Built on the main thread with their model.
#include "drevolt/synthesis/busbar/manual_keys.h"

namespace drevolt {

// Continental: 61 keys (MIDI notes 36..96), 4 contact rows, 7 busbars, tag "cont".
class ContinentalManual : public ManualKeys<61, 7> {
 public:
  static constexpr std::size_t kRows = 4;
  static constexpr uint64_t kTag = four_letter_tag("cont");
  static constexpr int32_t kLowestNote = 36;
  ContinentalManual();
};

// Compact manual: 49 keys (MIDI notes 48..96), 3 contact rows, 12 busbars, tag "comp".
class CompactManual : public ManualKeys<49, 12> {
 public:
  static constexpr std::size_t kRows = 3;
  static constexpr uint64_t kTag = four_letter_tag("comp");
  static constexpr int32_t kLowestNote = 48;
  CompactManual();
};

// Compact bass: 12 keys (MIDI notes 36..47), 1 contact row, 1 busbar, tag "boss".
class CompactBass : public ManualKeys<12, 1> {
 public:
  static constexpr std::size_t kRows = 1;
  static constexpr uint64_t kTag = four_letter_tag("boss");
  static constexpr int32_t kLowestNote = 36;
  CompactBass();
};

}  // namespace drevolt

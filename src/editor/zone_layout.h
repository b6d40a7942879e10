#pragma once
// The zone bar's zones: which notes of the on-screen keyboard reach which section of the organ at
// the current octave shift, and how each section is labelled. Pure.
#include <cstdint>
#include <vector>

#include "ambrisk/widgets/keyboard/zone_bar/zone.h"

namespace vornikel {

inline constexpr uint8_t kKeyboardLowNote = 36;
inline constexpr uint8_t kKeyboardHighNote = 96;

struct ZoneRun {
  uint8_t first;
  uint8_t last;
  bool bass;  // the Compact model's bass section
  friend bool operator==(const ZoneRun&, const ZoneRun&) = default;
};

// Notes 36..96 that play an organ key (k = n − 36 + 12·octave within 0..60, the octave clamped to
// −2..2), as runs of consecutive notes in one section.
std::vector<ZoneRun> zone_runs(int32_t octave, bool continental);

// One labelled zone per run.
std::vector<ambrisk::Zone> zone_labels(const std::vector<ZoneRun>& runs, int32_t octave, bool continental);

}  // namespace vornikel

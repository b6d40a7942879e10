/*
 * Splits the on-screen keyboard into runs of notes that reach one organ section, then turns those
 * runs into labelled zones. zone_runs does the key arithmetic and leaves out notes without a key.
 * zone_labels takes its bounds and bass flags from the runs, so both need the same octave and
 * model for the labels to fit.
 */
#include "src/editor/zone_layout.h"

#include <algorithm>
#include <string>

#include "ambrisk/widgets/keyboard/note_names.h"
#include "ambrisk/widgets/looks/palette.h"

namespace vornikel {

namespace {

constexpr int kOrganKeys = 61;
constexpr int kBassKeys = 12;

ambrisk::Zone treble_zone(const ZoneRun& run, int32_t octave) {
  ambrisk::Zone zone(run.first, run.last, "Treble");
  if (octave >= 1) {
    // The caller passes the clamped octave, so this stays in range: octave 1 gives notes 24 to 35,
    // octave 2 gives 12 to 23.
    const auto lowest_bass = static_cast<uint8_t>(36 - 12 * octave);
    const auto highest_bass = static_cast<uint8_t>(47 - 12 * octave);
    zone.detail = "bass is below the keyboard (" + ambrisk::note_name_with_octave(lowest_bass) + " \u2013 " +
                  ambrisk::note_name_with_octave(highest_bass) + ")";
    zone.flag = true;
  }
  return zone;
}

}  // namespace

std::vector<ZoneRun> zone_runs(int32_t octave, bool continental) {
  const int shift = 12 * std::clamp(octave, -2, 2);
  std::vector<ZoneRun> runs;
  for (int note = kKeyboardLowNote; note <= kKeyboardHighNote; ++note) {
    const int key = note - kKeyboardLowNote + shift;
    if (key < 0 || key >= kOrganKeys) continue;
    const bool bass = !continental && key < kBassKeys;
    const auto n = static_cast<uint8_t>(note);
    // A change of section starts a new run: at octave -1 the Compact gives bass 48..59 and treble
    // 60..96.
    if (!runs.empty() && runs.back().bass == bass && runs.back().last + 1 == n) {
      runs.back().last = n;
    } else {
      runs.push_back({n, n, bass});
    }
  }
  return runs;
}

std::vector<ambrisk::Zone> zone_labels(const std::vector<ZoneRun>& runs, int32_t octave, bool continental) {
  const int32_t clamped = std::clamp(octave, -2, 2);
  std::vector<ambrisk::Zone> zones;
  for (const ZoneRun& run : runs) {
    if (continental) {
      ambrisk::Zone zone(run.first, run.last, "Manual");
      zone.detail = "CC 11 is the swell pedal";
      zones.push_back(std::move(zone));
    } else if (run.bass) {
      ambrisk::Zone zone(run.first, run.last, "Manual bass");
      zone.color = ambrisk::ACCENT;
      zones.push_back(std::move(zone));
    } else {
      zones.push_back(treble_zone(run, clamped));
    }
  }
  return zones;
}

}  // namespace vornikel

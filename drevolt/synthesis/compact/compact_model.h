#pragma once
// The Compact organ: its 49-key manual and 12-key bass section. The voicing circuits are still
// to come; until then the model moves its contacts and renders silence.
#include <array>

#include "drevolt/synthesis/busbar/contact_timing.h"
#include "drevolt/synthesis/busbar/manual_sections.h"
#include "drevolt/synthesis/busbar/tone_generator_config.h"
#include "drevolt/synthesis/compact/compact_voicing.h"

namespace drevolt {

class CompactModel {
 public:
  // Main thread (activation): built for max(sample_rate, 8000) Hz; NaN counts as 8000.
  explicit CompactModel(float sample_rate);

  // Silences the model at once: both sections cleared. Audio thread.
  void clear();
  // Releases the manual's keys 0..48, then the bass keys 0..11. Audio thread.
  void release_all(const ContactTiming& timing);
  // One mono sample from this sample's tone vector. Audio thread; no allocation.
  float render(const std::array<float, kToneSlots>& tones, const CompactVoicing& voicing);

  CompactManual manual;
  CompactBass bass;

 private:
  float sample_period_;
};

}  // namespace drevolt

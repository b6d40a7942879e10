#include "drevolt/synthesis/compact/compact_model.h"

#include "drevolt/safe_math.h"

namespace drevolt {

CompactModel::CompactModel(float sample_rate) : sample_period_(1.0f / nan_max(sample_rate, 8000.0f)) {}

void CompactModel::clear() {
  manual.clear();
  bass.clear();
}

void CompactModel::release_all(const ContactTiming& timing) {
  for (std::size_t key = 0; key < CompactManual::kKeys; ++key) manual.release_key(key, timing);
  for (std::size_t key = 0; key < CompactBass::kKeys; ++key) bass.release_key(key, timing);
}

float CompactModel::render(const std::array<float, kToneSlots>&, const CompactVoicing&) {
  manual.advance_contacts(sample_period_);
  bass.advance_contacts(sample_period_);
  return 0.0f;
}

}  // namespace drevolt

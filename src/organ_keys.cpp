/*
 * Sends each key event, with the shared contact timing, to the manual its slot names; a slot whose
 * model is neither Continental nor Compact, such as a free one, matches no branch and does
 * nothing.
 */
#include "src/organ_keys.h"

namespace vornikel {

void OrganKeys::press(const KeySlot& key, float velocity) {
  if (key.model == KeySlot::kContinental) {
    engine_.continental.manual.press_key(key.key, velocity, timing_);
  } else if (key.model == KeySlot::kCompact && key.section == KeySlot::kBass) {
    engine_.compact.bass.press_key(key.key, velocity, timing_);
  } else if (key.model == KeySlot::kCompact) {
    engine_.compact.manual.press_key(key.key, velocity, timing_);
  }
}

// Follows the same branches as press, so a slot kept from the press reaches the same manual. The
// two must change together.
void OrganKeys::release(const KeySlot& key) {
  if (key.model == KeySlot::kContinental) {
    engine_.continental.manual.release_key(key.key, timing_);
  } else if (key.model == KeySlot::kCompact && key.section == KeySlot::kBass) {
    engine_.compact.bass.release_key(key.key, timing_);
  } else if (key.model == KeySlot::kCompact) {
    engine_.compact.manual.release_key(key.key, timing_);
  }
}

void OrganKeys::release_all() {
  // Walks every index without asking which keys are down.
  for (std::size_t key = 0; key < drevolt::ContinentalManual::kKeys; ++key) {
    engine_.continental.manual.release_key(key, timing_);
  }
  engine_.compact.release_all(timing_);
}

}  // namespace vornikel

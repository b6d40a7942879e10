#include "src/organ_keys.h"

namespace vornikel {

// The key contacts are being written in drevolt; until they exist a key has nothing to move.
void OrganKeys::press(const KeySlot&, float) {}

void OrganKeys::release(const KeySlot&) {}

void OrganKeys::release_all() {}

}  // namespace vornikel

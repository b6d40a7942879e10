#pragma once
#include "src/key_slot.h"

namespace vornikel {

// Where a routed note meets the organ: pressing and releasing one key of one section.
// Audio thread; must not throw.
class SectionKeys {
 public:
  virtual ~SectionKeys() = default;
  virtual void press(const KeySlot& key, float velocity) = 0;
  virtual void release(const KeySlot& key) = 0;
};

}  // namespace vornikel

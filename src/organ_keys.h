#pragma once
#include "src/section_keys.h"

namespace vornikel {

// The plug-in's sections: routed notes press and release the keys of the engine's manuals.
// Audio thread.
class OrganKeys final : public SectionKeys {
 public:
  void press(const KeySlot& key, float velocity) override;
  void release(const KeySlot& key) override;
  // Releases every key that is down, of both models (a model change, a reset).
  void release_all();
};

}  // namespace vornikel

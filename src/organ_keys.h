#pragma once
#include "drevolt/synthesis/busbar/contact_timing.h"
#include "drevolt/synthesis/busbar/organ_engine.h"
#include "src/section_keys.h"

namespace vornikel {

// The plug-in's sections: routed notes press and release the keys of the engine's manuals, with
// the plug-in's current contact timing. Holds references to both; they must outlive it.
// Audio thread.
class OrganKeys final : public SectionKeys {
 public:
  OrganKeys(drevolt::OrganEngine& engine, const drevolt::ContactTiming& timing) : engine_(engine), timing_(timing) {}

  void press(const KeySlot& key, float velocity) override;
  void release(const KeySlot& key) override;
  // Releases every key that is down: the Continental's keys 0..60 in order, then the Compact's
  // manual and bass (a model change, a reset). The releases advance each section's random state.
  void release_all();

 private:
  drevolt::OrganEngine& engine_;
  const drevolt::ContactTiming& timing_;
};

}  // namespace vornikel

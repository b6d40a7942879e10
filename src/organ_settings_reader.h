#pragma once
// The organ's per-sample settings, read from the parameters only when something they come from
// moved.
#include <cstdint>

#include "drevolt/synthesis/busbar/generator_settings.h"
#include "drevolt/synthesis/voicing_settings.h"
#include "src/params/vornikel_params.h"

namespace vornikel {

// Each sample's generator and voicing settings, as generator_settings and voicing_settings
// give them. They are read in full only when the organ's change count or the mod wheel (the
// Compact's knee lever) has moved since the last sample; otherwise the parameters still hold
// what was read, and the last settings stand with the same bits. Audio thread, once per sample.
class OrganSettingsReader {
 public:
  // True when the settings were read again; false when they are the last sample's, bit for bit.
  bool next(const VornikelParams& params, float mod_wheel);

  const drevolt::GeneratorSettings& generator() const { return generator_; }
  const drevolt::VoicingSettings& voicing() const { return voicing_; }

 private:
  drevolt::GeneratorSettings generator_;
  drevolt::VoicingSettings voicing_;
  const VornikelParams* read_from_ = nullptr;
  uint32_t seen_changes_ = 0;
  uint32_t mod_wheel_bits_ = 0;
};

}  // namespace vornikel

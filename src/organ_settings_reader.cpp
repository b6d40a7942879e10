/*
 * Keeps the organ settings between samples and rebuilds both when the parameter set, its change
 * count or the mod wheel differs from the last read.
 */
#include "src/organ_settings_reader.h"

#include <bit>

#include "src/engine_settings.h"

namespace vornikel {

bool OrganSettingsReader::next(const VornikelParams& params, float mod_wheel) {
  // Taken before the values are read, so a change counted during the read differs from the stored
  // number and causes another read.
  const uint32_t changes = params.organ_changes.count();
  const uint32_t wheel_bits = std::bit_cast<uint32_t>(mod_wheel);
  if (read_from_ == &params && changes == seen_changes_ && wheel_bits == mod_wheel_bits_) return false;
  read_from_ = &params;
  seen_changes_ = changes;
  mod_wheel_bits_ = wheel_bits;
  generator_ = generator_settings(params);
  voicing_ = voicing_settings(params, mod_wheel);
  return true;
}

}  // namespace vornikel

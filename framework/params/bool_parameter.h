#pragma once
#include <string>

#include "framework/params/parameter.h"

namespace framework {

// An on/off switch: plain 0 or 1, shown "Off" or "On".
class BoolParameter final : public Parameter {
 public:
  BoolParameter(std::string name, bool default_value, uint32_t flags = 0);

  // The modulated value. Any thread.
  bool value() const { return modulated_plain() >= 0.5f; }

  float min_plain() const override { return 0.0f; }
  float max_plain() const override { return 1.0f; }
  uint32_t step_count() const override { return 1; }
  float clamp_plain(float plain) const override { return plain >= 0.5f ? 1.0f : 0.0f; }
  float normalize(float plain) const override { return clamp_plain(plain); }
  float unnormalize(float normalized) const override { return clamp_plain(normalized); }
  std::string value_text(float plain) const override { return plain >= 0.5f ? "On" : "Off"; }
  // "On" or "Off" in any case.
  std::optional<float> parse_text(std::string_view text) const override;
};

}  // namespace framework

#pragma once
#include <string>

#include "framework/params/parameter.h"
#include "framework/params/value_range.h"

namespace framework {

// A whole-number parameter; its text is the plain decimal number ("-2").
class IntParameter final : public Parameter {
 public:
  IntParameter(std::string name, int32_t default_value, IntRange range, uint32_t flags = 0);

  const IntRange& range() const { return range_; }
  // The modulated value. Any thread.
  int32_t value() const { return static_cast<int32_t>(modulated_plain()); }

  float min_plain() const override { return static_cast<float>(range_.min()); }
  float max_plain() const override { return static_cast<float>(range_.max()); }
  uint32_t step_count() const override { return range_.step_count(); }
  float clamp_plain(float plain) const override;
  float normalize(float plain) const override;
  float unnormalize(float normalized) const override { return static_cast<float>(range_.unnormalize(normalized)); }
  std::string value_text(float plain) const override;
  // A number, rounded to the nearest whole one.
  std::optional<float> parse_text(std::string_view text) const override;

 private:
  IntRange range_;
};

}  // namespace framework

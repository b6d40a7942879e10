#pragma once
#include <string>
#include <vector>

#include "framework/params/parameter.h"
#include "framework/params/value_range.h"

namespace framework {

// A choice among named variants, 0 to count - 1. Each variant has two parallel texts: the display
// name the host shows and the stable id the saved state stores.
class EnumParameter final : public Parameter {
 public:
  // `names` and `ids` have the same length, at least 1.
  EnumParameter(std::string name, int32_t default_index, std::vector<std::string> names,
                std::vector<std::string> ids, uint32_t flags = 0);

  // The modulated variant index. Any thread.
  int32_t value() const { return static_cast<int32_t>(modulated_plain()); }
  size_t variant_count() const { return names_.size(); }
  const std::string& variant_name(int32_t index) const { return names_[static_cast<size_t>(range_.clamp(index))]; }
  const std::string& variant_id(int32_t index) const { return ids_[static_cast<size_t>(range_.clamp(index))]; }
  // The variant whose stable id is `id`, exactly.
  std::optional<int32_t> index_of_id(std::string_view id) const;

  float min_plain() const override { return 0.0f; }
  float max_plain() const override { return static_cast<float>(range_.max()); }
  uint32_t step_count() const override { return range_.step_count(); }
  float clamp_plain(float plain) const override;
  float normalize(float plain) const override { return range_.normalize(range_.nearest(plain)); }
  float unnormalize(float normalized) const override { return static_cast<float>(range_.unnormalize(normalized)); }
  std::string value_text(float plain) const override;
  // A display name, trimmed, in any case.
  std::optional<float> parse_text(std::string_view text) const override;

 private:
  std::vector<std::string> names_;
  std::vector<std::string> ids_;
  IntRange range_;
};

}  // namespace framework

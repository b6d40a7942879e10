#pragma once

// A deterministic TextMeasure for headless runs: every code point advances 0.6 × size. Layout tests and
// the headless runtime use it so that results do not depend on fonts.

#include "toolkit/font.h"

namespace toolkit {

class MonospaceTextMeasure final : public TextMeasure {
 public:
  static constexpr float advance_per_size = 0.6f;

  TextMetrics measure(std::string_view text, const Font& font, float size, float line_height) const override;
};

}  // namespace toolkit

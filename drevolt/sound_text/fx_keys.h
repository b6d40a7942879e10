#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

#include "drevolt/sound/fx_settings.h"

namespace drevolt {

// One effect key of the plain-text sound format: its text (the `FxSettings` field's name), the
// field it carries and whether a text must hold it. An optional key that a text lacks keeps
// Init's value, which is also what the Init sound writes.
struct FxKey {
  template <typename T>
  using Field = T FxSettings::*;
  using AnyField = std::variant<Field<float>, Field<uint8_t>, Field<bool>, Field<DistortionShape>, Field<LfoShape>,
                                Field<DelayMode>, Field<ReverbType>, Field<FxFilterMode>, Field<RotarySpeed>>;

  std::string_view key;
  AnyField field;
  bool required;
};

// The 58 effect keys in the order the writer writes and the reader reads them.
extern const std::array<FxKey, 58> fx_keys;

}  // namespace drevolt

#pragma once
#include <cstddef>

#include "drevolt/params/matrix/mod_enums.h"
#include "framework/params/parameter_set.h"

namespace drevolt {

// The log target of the matrix and its slots.
inline constexpr const char* kMatrixLogTarget = "drevolt::params::matrix";

// One modulation route's parameters, listed under the bare ids "src", "dst", "amt", "via", "flip",
// "byp". How a route acts is the engine's.
class ModSlot final : public framework::ParameterSet {
 public:
  // `number` is 1 or 2, the n of the display names ("Mod 1 Src").
  ModSlot(size_t number, ModSource source, ModTarget target, float amount);

  std::vector<framework::ParameterRow> list_parameters() override;
  framework::PersistedFields save_fields() const override { return {}; }
  void load_fields(const framework::PersistedFields& fields) override;

  framework::EnumParameter src;
  framework::EnumParameter dst;
  framework::FloatParameter amt;
  framework::EnumParameter via;
  framework::BoolParameter flip;
  framework::BoolParameter byp;
};

}  // namespace drevolt

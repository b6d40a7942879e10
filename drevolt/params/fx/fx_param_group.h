#pragma once
#include <string_view>

#include "framework/params/parameter_set.h"

namespace drevolt {

// The log target of every set in the effect parameters.
inline constexpr std::string_view kFxLogTarget = "drevolt::params::fx";

// A group or array element of the effect parameters. None has a persisted field of its own:
// it saves nothing and logs every field it is handed. Main thread only.
class FxParamGroup : public framework::ParameterSet {
 public:
  framework::PersistedFields save_fields() const override { return {}; }
  void load_fields(const framework::PersistedFields& fields) override {
    framework::log_unknown_fields(fields, kFxLogTarget);
  }
};

}  // namespace drevolt

/*
 * Finds the parameter index behind a numeric id and sets the normalized value there.
 */
#include "framework/vst3/normalized_value_sink.h"

namespace framework::vst3 {

void NormalizedValueSink::apply(uint32_t param_id, double value) {
  if (const std::optional<size_t> index = services_.index_of_numeric_id(param_id)) {
    services_.set_normalized(*index, value);
  }
}

}  // namespace framework::vst3

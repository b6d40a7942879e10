/*
 * Resolves each numeric id to an index before setting the parameter's plain value.
 */
#include "framework/clap/plain_value_sink.h"

namespace framework::clap {

void PlainValueSink::apply(uint32_t param_id, double value) {
  if (const std::optional<size_t> index = services_.index_of_numeric_id(param_id)) services_.set_plain(*index, value);
}

}  // namespace framework::clap

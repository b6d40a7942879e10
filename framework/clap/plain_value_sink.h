#pragma once
#include <cstdint>

#include "framework/blocks/block_splitter.h"
#include "framework/params/parameter_services.h"

namespace framework::clap {

// CLAP parameter values are plain: each one goes to the parameter with that numeric id. Unknown
// ids and values that are not finite change nothing. Any thread; lock-free, allocation-free.
class PlainValueSink final : public ParameterValueSink {
 public:
  explicit PlainValueSink(ParameterServices& services) : services_(services) {}
  void apply(uint32_t param_id, double value) override;

 private:
  ParameterServices& services_;
};

}  // namespace framework::clap

#pragma once
#include <cstdint>

#include "framework/blocks/block_splitter.h"
#include "framework/params/parameter_services.h"

namespace framework::vst3 {

// VST3 parameter changes are normalized: each one goes to the parameter with that numeric id.
// Unknown ids and values that are not finite change nothing. Audio thread; lock-free.
class NormalizedValueSink final : public ParameterValueSink {
 public:
  explicit NormalizedValueSink(ParameterServices& services) : services_(services) {}
  void apply(uint32_t param_id, double value) override;

 private:
  ParameterServices& services_;
};

}  // namespace framework::vst3

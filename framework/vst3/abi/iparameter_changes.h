#pragma once
#include "framework/vst3/abi/iparam_value_queue.h"

namespace framework::vst3::abi {

// The parameter changes of one block: one queue per changed parameter.
class IParameterChanges : public FUnknown {
 public:
  static constexpr Uid iid = make_uid(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);
  virtual int32_t getParameterCount() noexcept = 0;
  virtual IParamValueQueue* getParameterData(int32_t index) noexcept = 0;
  virtual IParamValueQueue* addParameterData(const ParamID& id, int32_t& index) noexcept = 0;

 protected:
  ~IParameterChanges() = default;
};

}  // namespace framework::vst3::abi

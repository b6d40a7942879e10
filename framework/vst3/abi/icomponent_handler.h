#pragma once
#include "framework/vst3/abi/funknown.h"

namespace framework::vst3::abi {

// restartComponent flags: what the host must read again.
enum RestartFlags : int32_t {
  kParamValuesChanged = 1 << 2,
};

// The host's side of the edit controller: parameter gestures and restart requests.
class IComponentHandler : public FUnknown {
 public:
  static constexpr Uid iid = make_uid(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);
  virtual tresult beginEdit(ParamID id) noexcept = 0;
  virtual tresult performEdit(ParamID id, ParamValue value_normalized) noexcept = 0;
  virtual tresult endEdit(ParamID id) noexcept = 0;
  virtual tresult restartComponent(int32_t flags) noexcept = 0;

 protected:
  ~IComponentHandler() = default;
};

}  // namespace framework::vst3::abi

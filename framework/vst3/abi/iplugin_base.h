#pragma once
#include "framework/vst3/abi/funknown.h"

namespace framework::vst3::abi {

// The first and last calls a host makes on a component or controller after creating it.
class IPluginBase : public FUnknown {
 public:
  static constexpr Uid iid = make_uid(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);
  virtual tresult initialize(FUnknown* context) noexcept = 0;
  virtual tresult terminate() noexcept = 0;

 protected:
  ~IPluginBase() = default;
};

}  // namespace framework::vst3::abi

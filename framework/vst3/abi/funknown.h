#pragma once
#include "framework/vst3/abi/base_types.h"

namespace framework::vst3::abi {

// The root of every VST3 interface: its three calls open every vtable.
class FUnknown {
 public:
  static constexpr Uid iid = make_uid(0x00000000, 0x00000000, 0xC0000000, 0x00000046);
  virtual tresult queryInterface(const TUID interface_id, void** obj) noexcept = 0;
  virtual uint32_t addRef() noexcept = 0;
  virtual uint32_t release() noexcept = 0;

 protected:
  ~FUnknown() = default;
};

}  // namespace framework::vst3::abi

#pragma once
#include "framework/vst3/abi/funknown.h"

namespace framework::vst3::abi {

// The timed values of one parameter within one block, in rising sample offsets.
class IParamValueQueue : public FUnknown {
 public:
  static constexpr Uid iid = make_uid(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);
  virtual ParamID getParameterId() noexcept = 0;
  virtual int32_t getPointCount() noexcept = 0;
  virtual tresult getPoint(int32_t index, int32_t& sample_offset, ParamValue& value) noexcept = 0;
  virtual tresult addPoint(int32_t sample_offset, ParamValue value, int32_t& index) noexcept = 0;

 protected:
  ~IParamValueQueue() = default;
};

}  // namespace framework::vst3::abi

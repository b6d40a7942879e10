/*
 * Declares the stream interface through which components and controllers exchange their state with
 * the host.
 */
#pragma once
#include "framework/vst3/abi/funknown.h"

namespace framework::vst3::abi {

// A byte stream the host gives for saving and loading state.
class IBStream : public FUnknown {
 public:
  static constexpr Uid iid = make_uid(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B);
  enum SeekMode : int32_t { kIBSeekSet = 0, kIBSeekCur = 1, kIBSeekEnd = 2 };
  // The count is a signed 32-bit number, so a transfer above 2147483647 bytes needs several calls,
  // and num_bytes_read tells how far each one got.
  virtual tresult read(void* buffer, int32_t num_bytes, int32_t* num_bytes_read) noexcept = 0;
  virtual tresult write(void* buffer, int32_t num_bytes, int32_t* num_bytes_written) noexcept = 0;
  virtual tresult seek(int64_t pos, int32_t mode, int64_t* result) noexcept = 0;
  virtual tresult tell(int64_t* pos) noexcept = 0;

 protected:
  ~IBStream() = default;
};

}  // namespace framework::vst3::abi

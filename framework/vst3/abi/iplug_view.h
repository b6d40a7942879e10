#pragma once
// The editor's view and the host's frame around it, as the Linux ABI lays them out.
#include "framework/vst3/abi/funknown.h"

namespace framework::vst3::abi {

// The one platform type offered: the host's X11 window id, as a pointer-sized integer.
inline constexpr char kPlatformTypeX11EmbedWindowID[] = "X11EmbedWindowID";

struct ViewRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t width() const { return right - left; }
  int32_t height() const { return bottom - top; }
};

class IPlugFrame;

class IPlugView : public FUnknown {
 public:
  static constexpr Uid iid = make_uid(0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29);
  virtual tresult isPlatformTypeSupported(FIDString type) noexcept = 0;
  virtual tresult attached(void* parent, FIDString type) noexcept = 0;
  virtual tresult removed() noexcept = 0;
  virtual tresult onWheel(float distance) noexcept = 0;
  virtual tresult onKeyDown(char16 key, int16_t key_code, int16_t modifiers) noexcept = 0;
  virtual tresult onKeyUp(char16 key, int16_t key_code, int16_t modifiers) noexcept = 0;
  virtual tresult getSize(ViewRect* size) noexcept = 0;
  virtual tresult onSize(ViewRect* new_size) noexcept = 0;
  virtual tresult onFocus(TBool state) noexcept = 0;
  virtual tresult setFrame(IPlugFrame* frame) noexcept = 0;
  virtual tresult canResize() noexcept = 0;
  virtual tresult checkSizeConstraint(ViewRect* rect) noexcept = 0;

 protected:
  ~IPlugView() = default;
};

// The host's side of a view; on Linux the same object also answers for IRunLoop.
class IPlugFrame : public FUnknown {
 public:
  static constexpr Uid iid = make_uid(0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3);
  virtual tresult resizeView(IPlugView* view, ViewRect* new_size) noexcept = 0;

 protected:
  ~IPlugFrame() = default;
};

// The host tells the view its scale factor, after attaching it and whenever it changes.
class IPlugViewContentScaleSupport : public FUnknown {
 public:
  static constexpr Uid iid = make_uid(0x65ED9690, 0x8AC44525, 0x8AADEF7A, 0x72EA703F);
  virtual tresult setContentScaleFactor(float factor) noexcept = 0;

 protected:
  ~IPlugViewContentScaleSupport() = default;
};

}  // namespace framework::vst3::abi

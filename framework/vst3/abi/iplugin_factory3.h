#pragma once
#include "framework/vst3/abi/iplugin_factory2.h"

namespace framework::vst3::abi {

struct PClassInfoW {
  TUID cid;
  int32_t cardinality;
  char8 category[32];
  char16 name[64];
  uint32_t classFlags;
  char8 subCategories[128];
  char16 vendor[64];
  char16 version[64];
  char16 sdkVersion[64];
};
static_assert(sizeof(PClassInfoW) == 696);

// The class texts in UTF-16, and the host context given to the factory.
class IPluginFactory3 : public IPluginFactory2 {
 public:
  static constexpr Uid iid = make_uid(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);
  virtual tresult getClassInfoUnicode(int32_t index, PClassInfoW* info) noexcept = 0;
  virtual tresult setHostContext(FUnknown* context) noexcept = 0;

 protected:
  ~IPluginFactory3() = default;
};

}  // namespace framework::vst3::abi

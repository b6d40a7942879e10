/*
 * Extends the factory with a larger class record. PClassInfo2 begins with the same members as
 * PClassInfo, so its new fields start at byte 116.
 */
#pragma once
#include "framework/vst3/abi/iplugin_factory.h"

namespace framework::vst3::abi {

struct PClassInfo2 {
  TUID cid;
  int32_t cardinality;
  char8 category[32];
  char8 name[64];
  uint32_t classFlags;
  char8 subCategories[128];
  char8 vendor[64];
  char8 version[64];
  char8 sdkVersion[64];
};
static_assert(sizeof(PClassInfo2) == 440);

// Adds vendor, version, sub-categories and SDK version to each class.
class IPluginFactory2 : public IPluginFactory {
 public:
  static constexpr Uid iid = make_uid(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);
  // Derived interfaces append to the vtable: this call follows FUnknown's three entries and
  // IPluginFactory's four.
  virtual tresult getClassInfo2(int32_t index, PClassInfo2* info) noexcept = 0;

 protected:
  ~IPluginFactory2() = default;
};

}  // namespace framework::vst3::abi

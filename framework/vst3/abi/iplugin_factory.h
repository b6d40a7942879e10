/*
 * Declares the module's entry object: a host counts the classes, reads a PClassInfo for each
 * index, and passes the chosen cid to createInstance.
 */
#pragma once
#include "framework/vst3/abi/funknown.h"

namespace framework::vst3::abi {

struct PFactoryInfo {
  enum : int32_t { kUnicode = 1 << 4 };
  char8 vendor[64];
  char8 url[256];
  char8 email[128];
  int32_t flags;
};
static_assert(sizeof(PFactoryInfo) == 452);

struct PClassInfo {
  static constexpr int32_t kManyInstances = 0x7FFFFFFF;
  TUID cid;
  int32_t cardinality;
  char8 category[32];
  char8 name[64];
};
static_assert(sizeof(PClassInfo) == 116);

// What GetPluginFactory returns: lists the module's classes and creates their instances.
class IPluginFactory : public FUnknown {
 public:
  static constexpr Uid iid = make_uid(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);
  virtual tresult getFactoryInfo(PFactoryInfo* info) noexcept = 0;
  virtual int32_t countClasses() noexcept = 0;
  virtual tresult getClassInfo(int32_t index, PClassInfo* info) noexcept = 0;
  // Both ids are 16 raw bytes despite the string type. They can contain zeros, as FUnknown's iid
  // does from its first byte, so compare them with same_uid and not with string functions.
  virtual tresult createInstance(FIDString cid, FIDString interface_id, void** obj) noexcept = 0;

 protected:
  ~IPluginFactory() = default;
};

}  // namespace framework::vst3::abi

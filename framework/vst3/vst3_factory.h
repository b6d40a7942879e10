#pragma once
#include "framework/plugin/plugin_descriptor.h"
#include "framework/vst3/abi/iplugin_factory3.h"
#include "framework/vst3/ref_count.h"

namespace framework::vst3 {

// The module's factory: one class, the descriptor's, offered through all three factory interfaces.
// Reference-counted; the creator holds the first reference. Any thread.
class Vst3Factory final : public abi::IPluginFactory3 {
 public:
  explicit Vst3Factory(const PluginDescriptor& descriptor) : descriptor_(descriptor) {}

  abi::tresult queryInterface(const abi::TUID interface_id, void** obj) noexcept override;
  uint32_t addRef() noexcept override;
  uint32_t release() noexcept override;

  abi::tresult getFactoryInfo(abi::PFactoryInfo* info) noexcept override;
  int32_t countClasses() noexcept override;
  abi::tresult getClassInfo(int32_t index, abi::PClassInfo* info) noexcept override;
  abi::tresult createInstance(abi::FIDString cid, abi::FIDString interface_id, void** obj) noexcept override;
  abi::tresult getClassInfo2(int32_t index, abi::PClassInfo2* info) noexcept override;
  abi::tresult getClassInfoUnicode(int32_t index, abi::PClassInfoW* info) noexcept override;
  abi::tresult setHostContext(abi::FUnknown* context) noexcept override;

 private:
  bool valid_class_index(const char* call, int32_t index, const void* info) const;

  const PluginDescriptor& descriptor_;
  RefCount refs_;
};

// What GetPluginFactory returns: a new factory holding one reference, or null when out of memory.
abi::IPluginFactory* new_factory(const PluginDescriptor& descriptor) noexcept;

}  // namespace framework::vst3

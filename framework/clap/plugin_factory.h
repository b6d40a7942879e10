#pragma once
#include "framework/clap/abi/factory.h"
#include "framework/clap/descriptor_texts.h"
#include "framework/plugin/plugin_descriptor.h"

namespace framework::clap {

// The CLAP plug-in factory of one product: one plug-in, created only for its exact id.
// Main thread. Lives as long as any instance it created (the library's lifetime, in practice).
class PluginFactory {
 public:
  explicit PluginFactory(const PluginDescriptor& descriptor);
  PluginFactory(const PluginFactory&) = delete;
  PluginFactory& operator=(const PluginFactory&) = delete;

  const clap_plugin_factory* abi() const { return &record_.abi; }

 private:
  // The host's factory pointer is the address of `abi`, the first member, which leads back here.
  struct Record {
    clap_plugin_factory abi;
    const PluginFactory* owner;
  };

  static const PluginFactory* from(const clap_plugin_factory* factory, const char* call) noexcept;
  const clap_plugin_descriptor* descriptor_at(uint32_t index) const noexcept;
  const clap_plugin* create(const clap_host* host, const char* plugin_id) const noexcept;

  const PluginDescriptor& descriptor_;
  DescriptorTexts texts_;
  Record record_;
};

}  // namespace framework::clap

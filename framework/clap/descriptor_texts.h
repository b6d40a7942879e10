#pragma once
#include <string>
#include <vector>

#include "framework/clap/abi/plugin.h"
#include "framework/plugin/plugin_descriptor.h"

namespace framework::clap {

// The CLAP descriptor of a PluginDescriptor, with terminated copies of its texts: the host keeps
// the pointers for as long as the library is loaded, so this object lives as long as the factory.
class DescriptorTexts {
 public:
  explicit DescriptorTexts(const PluginDescriptor& descriptor);
  DescriptorTexts(const DescriptorTexts&) = delete;
  DescriptorTexts& operator=(const DescriptorTexts&) = delete;

  const clap_plugin_descriptor* abi() const { return &abi_; }

 private:
  std::string id_;
  std::string name_;
  std::string vendor_;
  std::string version_;
  std::string description_;
  std::vector<const char*> features_;  // null-terminated, as the ABI wants
  clap_plugin_descriptor abi_{};
};

}  // namespace framework::clap

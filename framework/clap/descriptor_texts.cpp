/*
 * Fills a C descriptor whose text pointers refer to strings the object owns, so it must stay in
 * place. The feature list copies pointers only, and their texts must outlive it.
 */
#include "framework/clap/descriptor_texts.h"

namespace framework::clap {

DescriptorTexts::DescriptorTexts(const PluginDescriptor& descriptor)
    : id_(descriptor.id),
      name_(descriptor.name),
      vendor_(descriptor.vendor),
      version_(descriptor.version),
      description_(descriptor.description),
      features_(descriptor.clap_features.begin(), descriptor.clap_features.end()) {
  // Must precede data() below: a later push_back could reallocate and leave the descriptor's
  // pointer dangling.
  features_.push_back(nullptr);
  // Empty rather than null links: some hosts print them without a check.
  abi_ = clap_plugin_descriptor{
      .clap_version = CLAP_VERSION,
      .id = id_.c_str(),
      .name = name_.c_str(),
      .vendor = vendor_.c_str(),
      .url = "",
      .manual_url = "",
      .support_url = "",
      .version = version_.c_str(),
      .description = description_.c_str(),
      .features = features_.data(),
  };
}

}  // namespace framework::clap

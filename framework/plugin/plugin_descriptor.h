#pragma once
#include <array>
#include <memory>
#include <span>
#include <string_view>

#include "framework/plugin/plugin.h"

namespace framework {

// Identity and ports of the one plug-in a library offers, read by both adapters.
struct PluginDescriptor {
  std::string_view id;           // CLAP plug-in id
  std::string_view name;
  std::string_view vendor;
  std::string_view version;
  std::string_view description;
  std::span<const char* const> clap_features;  // in the order the host sees them
  std::array<char, 16> vst3_class_id;          // 16 bytes, not a terminated text
  std::string_view vst3_category;
  std::string_view vst3_subcategories;         // joined with '|'
  std::string_view vst3_sdk_version;
  std::string_view note_input_name;            // the one note input port / event bus
  uint32_t output_channels;                    // one main audio output, no input
  std::unique_ptr<Plugin> (*create)();
};

}  // namespace framework

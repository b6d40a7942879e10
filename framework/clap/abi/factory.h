#pragma once
// CLAP C ABI, written by us: the plug-in factory, found through clap_plugin_entry::get_factory.
#include "framework/clap/abi/host.h"
#include "framework/clap/abi/plugin.h"

namespace framework::clap {

inline constexpr char CLAP_PLUGIN_FACTORY_ID[] = "clap.plugin-factory";

struct clap_plugin_factory {
  uint32_t (*get_plugin_count)(const clap_plugin_factory* factory);
  const clap_plugin_descriptor* (*get_plugin_descriptor)(const clap_plugin_factory* factory, uint32_t index);
  const clap_plugin* (*create_plugin)(const clap_plugin_factory* factory, const clap_host* host,
                                      const char* plugin_id);
};

}  // namespace framework::clap

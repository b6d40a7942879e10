#pragma once
// CLAP C ABI, written by us: the record a plug-in library exports under the name `clap_entry`.
#include "framework/clap/abi/base.h"

namespace framework::clap {

struct clap_plugin_entry {
  struct clap_version clap_version;
  bool (*init)(const char* plugin_path);
  void (*deinit)();
  const void* (*get_factory)(const char* factory_id);
};

}  // namespace framework::clap

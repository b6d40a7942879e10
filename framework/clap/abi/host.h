#pragma once
// CLAP C ABI, written by us: what the host hands each plug-in instance.
#include "framework/clap/abi/base.h"

namespace framework::clap {

struct clap_host {
  struct clap_version clap_version;
  void* host_data;
  const char* name;
  const char* vendor;
  const char* url;
  const char* version;
  const void* (*get_extension)(const clap_host* host, const char* extension_id);
  void (*request_restart)(const clap_host* host);
  void (*request_process)(const clap_host* host);
  void (*request_callback)(const clap_host* host);
};

}  // namespace framework::clap

/*
 * Describes a plug-in to the host and lays out the table that drives one instance. An instance
 * goes through init, activate and start_processing before process, and back through
 * stop_processing and deactivate before destroy.
 */
#pragma once
// CLAP C ABI, written by us: the plug-in descriptor and the plug-in instance's function table.
#include "framework/clap/abi/base.h"

namespace framework::clap {

// Declared only: process takes it by pointer, so this header needs no audio buffer or event
// records.
struct clap_process;

struct clap_plugin_descriptor {
  struct clap_version clap_version;
  const char* id;
  const char* name;
  const char* vendor;
  const char* url;
  const char* manual_url;
  const char* support_url;
  const char* version;
  const char* description;
  const char* const* features;  // terminated by a null pointer
};

enum : int32_t {
  CLAP_PROCESS_ERROR = 0,
  CLAP_PROCESS_CONTINUE = 1,
  CLAP_PROCESS_CONTINUE_IF_NOT_QUIET = 2,
  CLAP_PROCESS_TAIL = 3,
  CLAP_PROCESS_SLEEP = 4,
};
using clap_process_status = int32_t;

struct clap_plugin {
  const clap_plugin_descriptor* desc;
  // Belongs to the plug-in: the functions receive only this table, and find their instance's state
  // through this pointer.
  void* plugin_data;
  bool (*init)(const clap_plugin* plugin);
  void (*destroy)(const clap_plugin* plugin);
  bool (*activate)(const clap_plugin* plugin, double sample_rate, uint32_t min_frames_count,
                   uint32_t max_frames_count);
  void (*deactivate)(const clap_plugin* plugin);
  bool (*start_processing)(const clap_plugin* plugin);
  void (*stop_processing)(const clap_plugin* plugin);
  void (*reset)(const clap_plugin* plugin);
  clap_process_status (*process)(const clap_plugin* plugin, const clap_process* process);
  const void* (*get_extension)(const clap_plugin* plugin, const char* id);
  void (*on_main_thread)(const clap_plugin* plugin);
};

}  // namespace framework::clap

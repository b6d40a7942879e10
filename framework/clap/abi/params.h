/*
 * Lays out the tables through which a host lists, reads, formats and changes parameters, and
 * through which the plug-in reports changes of its own. The host walks the indices below count
 * once to learn each id, then uses ids. Parameter changes travel as events, in process or in
 * flush, so there is no setter in the table.
 */
#pragma once
// CLAP C ABI, written by us: the params extension of the plug-in and of the host.
#include "framework/clap/abi/events.h"
#include "framework/clap/abi/host.h"
#include "framework/clap/abi/plugin.h"

namespace framework::clap {

inline constexpr char CLAP_EXT_PARAMS[] = "clap.params";

enum : uint32_t {
  CLAP_PARAM_IS_STEPPED = 1 << 0,
  CLAP_PARAM_IS_PERIODIC = 1 << 1,
  CLAP_PARAM_IS_HIDDEN = 1 << 2,
  CLAP_PARAM_IS_READONLY = 1 << 3,
  CLAP_PARAM_IS_BYPASS = 1 << 4,
  CLAP_PARAM_IS_AUTOMATABLE = 1 << 5,
  CLAP_PARAM_IS_AUTOMATABLE_PER_NOTE_ID = 1 << 6,
  CLAP_PARAM_IS_AUTOMATABLE_PER_KEY = 1 << 7,
  CLAP_PARAM_IS_AUTOMATABLE_PER_CHANNEL = 1 << 8,
  CLAP_PARAM_IS_AUTOMATABLE_PER_PORT = 1 << 9,
  CLAP_PARAM_IS_MODULATABLE = 1 << 10,
  CLAP_PARAM_IS_MODULATABLE_PER_NOTE_ID = 1 << 11,
  CLAP_PARAM_IS_MODULATABLE_PER_KEY = 1 << 12,
  CLAP_PARAM_IS_MODULATABLE_PER_CHANNEL = 1 << 13,
  CLAP_PARAM_IS_MODULATABLE_PER_PORT = 1 << 14,
  CLAP_PARAM_REQUIRES_PROCESS = 1 << 15,
  CLAP_PARAM_IS_ENUM = 1 << 16,
};
using clap_param_info_flags = uint32_t;

struct clap_param_info {
  clap_id id;
  clap_param_info_flags flags;
  // The plug-in's own pointer, which the host may hand back in value events to spare a lookup by
  // id; null is allowed.
  void* cookie;
  char name[CLAP_NAME_SIZE];
  char module[CLAP_PATH_SIZE];  // group path, '/'-separated
  double min_value;
  double max_value;
  double default_value;
};

struct clap_plugin_params {
  uint32_t (*count)(const clap_plugin* plugin);
  // Takes a position from 0 to count - 1, unlike the calls below, which take the id that get_info
  // reported.
  bool (*get_info)(const clap_plugin* plugin, uint32_t param_index, clap_param_info* param_info);
  bool (*get_value)(const clap_plugin* plugin, clap_id param_id, double* out_value);
  bool (*value_to_text)(const clap_plugin* plugin, clap_id param_id, double value, char* out_buffer,
                        uint32_t out_buffer_capacity);
  bool (*text_to_value)(const clap_plugin* plugin, clap_id param_id, const char* param_value_text,
                        double* out_value);
  // Moves parameter events both ways when no process call is there to carry them; it must not
  // overlap with process on the same instance.
  void (*flush)(const clap_plugin* plugin, const clap_input_events* in, const clap_output_events* out);
};

enum : uint32_t {
  CLAP_PARAM_RESCAN_VALUES = 1 << 0,
  CLAP_PARAM_RESCAN_TEXT = 1 << 1,
  CLAP_PARAM_RESCAN_INFO = 1 << 2,
  CLAP_PARAM_RESCAN_ALL = 1 << 3,
};
using clap_param_rescan_flags = uint32_t;

enum : uint32_t {
  CLAP_PARAM_CLEAR_ALL = 1 << 0,
  CLAP_PARAM_CLEAR_AUTOMATIONS = 1 << 1,
  CLAP_PARAM_CLEAR_MODULATIONS = 1 << 2,
};
using clap_param_clear_flags = uint32_t;

struct clap_host_params {
  void (*rescan)(const clap_host* host, clap_param_rescan_flags flags);
  void (*clear)(const clap_host* host, clap_id param_id, clap_param_clear_flags flags);
  void (*request_flush)(const clap_host* host);
};

}  // namespace framework::clap

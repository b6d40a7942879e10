#pragma once
// The text scripts the host plays. One event per line, the sample position first:
//   <sample> on <key 0..127> <velocity 0..1>
//   <sample> off <key 0..127> [<velocity 0..1>]
//   <sample> cc <controller 0..127> <value 0..127>
//   <sample> bend <value 0..16383, centre 8192>
//   <sample> pressure <value 0..127>
// Blank lines and lines starting with '#' are skipped. Lines may come in any order; events at
// one sample keep their order in the file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/plugin-host/loaded_plugin.h"

namespace plugin_host {

struct ScriptEvent {
  uint64_t sample = 0;
  NoteCommand command;
};

struct Script {
  std::vector<ScriptEvent> events;  // sorted by sample
  std::string error;                // "line N: ..." for the first bad line; empty when parsed
};

Script parse_script(std::string_view text);

}  // namespace plugin_host

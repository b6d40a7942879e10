#pragma once
// The text scripts the host plays, one timed event a line; kScriptLines tells their form.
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

// The lines a script holds, as the usage tells them.
inline constexpr const char* kScriptLines =
    "A script has one event a line, its sample position (a whole number from 0) first:\n"
    "  <sample> on <key> <velocity>        key 0 to 127, velocity 0 to 1\n"
    "  <sample> off <key> [<velocity>]     velocity 0 when left out\n"
    "  <sample> cc <controller> <value>    both 0 to 127\n"
    "  <sample> bend <value>               0 to 16383, 8192 the centre\n"
    "  <sample> pressure <value>           0 to 127\n"
    "Blank lines and lines starting with # are skipped. Lines may come in any order; events at one\n"
    "sample keep their order in the file.\n";

struct Script {
  std::vector<ScriptEvent> events;  // sorted by sample
  // "line N: ..." for the first bad line, naming the word that is wrong and what it may be, or the
  // control byte that makes it no text (a file of another kind, say); empty when parsed.
  std::string error;
};

Script parse_script(std::string_view text);

}  // namespace plugin_host

/*
 * Walks the arguments with one cursor that both next and text advance, so a value taken for an
 * option is not returned again as an argument. A recorded error makes next return false, which
 * ends the caller's reading loop.
 */
#include "tools/plugin-host/command_arguments.h"

#include <utility>

namespace plugin_host {

CommandArguments::CommandArguments(std::string command, std::span<char* const> args)
    : command_(std::move(command)), args_(args) {}

bool CommandArguments::next(std::string_view& arg) {
  if (!error_.empty() || next_ == args_.size()) return false;
  arg = args_[next_++];
  return true;
}

bool CommandArguments::text(std::string_view option, std::string& value) {
  if (next_ == args_.size()) {
    fail(std::string(option) + " needs a value");
    return false;
  }
  // Taken as it stands, even when it begins with "--".
  value = args_[next_++];
  return true;
}

bool CommandArguments::bad_value(std::string_view option, std::string_view value, std::string_view wanted) {
  fail(std::string(option) + " takes " + std::string(wanted) + ", not \"" + std::string(value) + "\"");
  return false;
}

void CommandArguments::path_or_unknown(std::string_view arg, std::string& path) {
  // Only a double dash marks an option, so "-x" is taken as the path.
  if (arg.starts_with("--")) {
    fail(command_ + " has no option \"" + std::string(arg) + "\"");
  } else if (!path.empty()) {
    fail("unexpected argument \"" + std::string(arg) + "\" after the plug-in \"" + path + "\"");
  } else {
    path = arg;
  }
}

void CommandArguments::fail(std::string message) {
  if (error_.empty()) error_ = std::move(message);
}

}  // namespace plugin_host

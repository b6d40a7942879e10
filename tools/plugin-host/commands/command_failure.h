#pragma once
// How a plugin-host command ends when it fails: its message and its exit status, by the one rule
// the usage states.
#include <string>
#include <utility>

namespace plugin_host {

enum class ExitStatus : int {
  Succeeded = 0,
  // A file that cannot be read or written, a plug-in that cannot be loaded, a failure while running.
  Failed = 1,
  // A mistake in what the command line asks, also one found only once the plug-in is loaded (an
  // unknown parameter id or preset, a value out of range).
  Misused = 2,
};

struct CommandFailure {
  ExitStatus status = ExitStatus::Failed;
  std::string message;
};

inline CommandFailure failed(std::string message) { return {ExitStatus::Failed, std::move(message)}; }
inline CommandFailure misused(std::string message) { return {ExitStatus::Misused, std::move(message)}; }

// Prints the message on standard error (a mistake with a line saying where the usage is) and
// returns the exit status.
int report(const CommandFailure& failure);

}  // namespace plugin_host

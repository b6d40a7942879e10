#pragma once

// Whether a wrapper's content captured an event itself. The shell's captured flag is shared by the whole
// delivery, so an earlier sibling's capture would look like the content's; this clears the flag around
// the content's handling and restores the union afterwards.

#include <utility>

#include "toolkit/runtime/event_shell.h"

namespace toolkit {

template <class Handle>
bool content_captured(ShellSignals& signals, Handle&& handle) {
  const bool before = signals.captured;
  signals.captured = false;
  std::forward<Handle>(handle)();
  const bool took = signals.captured;
  signals.captured = before || took;
  return took;
}

}  // namespace toolkit

#pragma once

// OpenGestures: the gestures a stream of ParamEdits has begun and not yet ended, counted per parameter,
// so that the editor can end the ones whose control vanished before its release came (the host would
// otherwise stay in touch mode). Window thread.

#include <cstdint>
#include <utility>
#include <vector>

#include "ambrisk/widgets/param_edits/param_edit.h"
#include "framework/editor/host_context.h"

namespace ambrisk {

class OpenGestures {
 public:
  // How many gestures on `parameter` are open.
  std::uint32_t count(framework::ParameterRef parameter) const;
  // True when no gesture is open.
  bool empty() const { return open_.empty(); }

 private:
  friend void apply_param_edit(framework::HostContext&, const ParamEdit&, OpenGestures&);
  friend void end_open_gestures(framework::HostContext&, OpenGestures&);

  std::vector<std::pair<framework::ParameterRef, std::uint32_t>> open_;  // only counts above 0
};

// apply_param_edit, counting the gestures it begins and ends; an End with none open is still passed
// on (the host ignores it).
void apply_param_edit(framework::HostContext& host, const ParamEdit& edit, OpenGestures& open);

// One end_gesture for each gesture still open, in the order they were first opened; none stays open.
void end_open_gestures(framework::HostContext& host, OpenGestures& open);

}  // namespace ambrisk

#pragma once
#include <cstdint>

#include "framework/params/parameter_ref.h"

namespace framework {

// Which kind of host the editor runs under; the computer keyboard plays only under the standalone host.
enum class HostApi : uint8_t { Clap = 0, Standalone = 1, Vst3 = 2 };

// The editor window's logical size (pixels before scaling) and scale factor.
struct EditorWindowSize {
  float width = 900.0f;
  float height = 580.0f;
  float scale = 1.0f;
};

// What the editor may ask of its host. Called on the editor's window thread only.
// A gesture is begin, any number of sets, end, on one parameter; set_normalized stores the value
// in the parameter at once (the next draw and the next comparison see it) and hands it on to the
// host in the host's own way. Normalized values are 0..1; others are clamped by the parameter.
class HostContext {
 public:
  virtual ~HostContext() = default;
  virtual void begin_gesture(ParameterRef parameter) = 0;
  virtual void set_normalized(ParameterRef parameter, float normalized) = 0;
  virtual void end_gesture(ParameterRef parameter) = 0;
  virtual HostApi host_api() const = 0;
  virtual EditorWindowSize window_size() const = 0;
};

}  // namespace framework

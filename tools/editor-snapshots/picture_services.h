#pragma once
// What an editor drawn for a picture talks to: a host context that stores every set at once and tells
// no one, and a clipboard whose copy always succeeds and whose paste always fails, so pictures never
// touch the system clipboard.
#include "framework/editor/host_context.h"
#include "src/editor/sound_clipboard_port.h"

namespace snapshots {

class SilentClipboard final : public vornikel::SoundClipboardPort {
 public:
  std::optional<drevolt::TextError> copy(const vornikel::VornikelParams&) override { return std::nullopt; }
  drevolt::TextResult<drevolt::Sound> paste() override { return drevolt::TextError{"no clipboard in pictures"}; }
};

class PictureHost final : public framework::HostContext {
 public:
  void begin_gesture(framework::ParameterRef) override {}
  void set_normalized(framework::ParameterRef parameter, float normalized) override {
    parameter->set_normalized(normalized);
  }
  void end_gesture(framework::ParameterRef) override {}
  framework::HostApi host_api() const override { return framework::HostApi::Clap; }
  framework::EditorWindowSize window_size() const override { return {}; }
};

}  // namespace snapshots

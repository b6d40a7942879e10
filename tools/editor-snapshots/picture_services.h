#pragma once
// What the editor talks to in pictures: a host context that stores every set at once and tells no
// one, and a clipboard that never touches the system's (paste always fails; copy fails on request).
#include <optional>

#include "framework/editor/host_context.h"
#include "src/editor/sound_clipboard_port.h"

namespace snapshots {

class PictureHost final : public framework::HostContext {
 public:
  explicit PictureHost(framework::HostApi api = framework::HostApi::Clap) : api_(api) {}
  void begin_gesture(framework::ParameterRef) override {}
  void set_normalized(framework::ParameterRef parameter, float normalized) override {
    parameter->set_normalized(normalized);
  }
  void end_gesture(framework::ParameterRef) override {}
  framework::HostApi host_api() const override { return api_; }
  framework::EditorWindowSize window_size() const override { return {}; }

 private:
  framework::HostApi api_;
};

class SilentClipboard final : public vornikel::SoundClipboardPort {
 public:
  explicit SilentClipboard(bool copy_fails = false) : copy_fails_(copy_fails) {}

  std::optional<drevolt::TextError> copy(const vornikel::VornikelParams&) override {
    if (copy_fails_) return drevolt::TextError{"the clipboard has no owner"};
    return std::nullopt;
  }
  drevolt::TextResult<drevolt::Sound> paste() override { return drevolt::TextError{"no clipboard in pictures"}; }

 private:
  bool copy_fails_;
};

}  // namespace snapshots

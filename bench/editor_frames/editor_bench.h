#pragma once
// What the editor frame benches share: a host that stores edits, no clipboard, and the editor's
// handles with notes held and a tone in the scope.
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>

#include "src/editor/editor_application.h"

namespace editor_bench {

// 4096 samples of a sine at 48 kHz pushed into the scope, as the audio thread pushes them.
inline void push_tone(drevolt::OscBuffer& scope, float frequency_hz, float level) {
  for (int i = 0; i < 4096; ++i) {
    scope.push(level * std::sin(2.0f * std::numbers::pi_v<float> * frequency_hz * static_cast<float>(i) / 48000.0f));
  }
}

class StoringHost final : public framework::HostContext {
 public:
  void begin_gesture(framework::ParameterRef) override {}
  void set_normalized(framework::ParameterRef parameter, float normalized) override {
    parameter->set_normalized(normalized);
  }
  void end_gesture(framework::ParameterRef) override {}
  framework::HostApi host_api() const override { return framework::HostApi::Clap; }
  framework::EditorWindowSize window_size() const override { return {}; }
};

class NoClipboard final : public vornikel::SoundClipboardPort {
 public:
  std::optional<drevolt::TextError> copy(const vornikel::VornikelParams&) override { return std::nullopt; }
  drevolt::TextResult<drevolt::Sound> paste() override { return drevolt::TextError{"none"}; }
};

// Notes held and a tone in the scope, so every part of the editor draws.
inline vornikel::EditorHandles playing_handles() {
  vornikel::EditorHandles handles{std::make_shared<vornikel::VornikelParams>(), std::make_shared<vornikel::NoteLink>(),
                                  std::make_shared<drevolt::OscBuffer>(), std::make_shared<vornikel::MeterArray>(13),
                                  std::make_shared<vornikel::MeterArray>(64)};
  for (uint8_t note : {48, 55, 60, 64, 67}) handles.note_link->held.set(note);
  push_tone(*handles.scope, 220.0f, 0.6f);
  return handles;
}

}  // namespace editor_bench

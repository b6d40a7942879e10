#pragma once
// The editor state over fresh instrument handles, a FakeHost, a fake clock and a fake clipboard.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drevolt/presets/factory_preset.h"
#include "src/editor/vornikel_gui.h"
#include "src/packed_note_event.h"
#include "tests/support/editor/fake_host.h"
#include "toolkit/input/clock.h"

namespace vornikel_test {

// Copy succeeds or fails with `copy_error`; paste gives `paste_sound` or fails with `paste_error`.
class FakeSoundClipboard final : public vornikel::SoundClipboardPort {
 public:
  std::optional<drevolt::TextError> copy(const vornikel::VornikelParams&) override {
    ++copies;
    return copy_error;
  }
  drevolt::TextResult<drevolt::Sound> paste() override {
    if (paste_error) return *paste_error;
    return paste_sound;
  }

  int copies = 0;
  std::optional<drevolt::TextError> copy_error;
  std::optional<drevolt::TextError> paste_error;
  drevolt::Sound paste_sound = drevolt::FactoryPreset::sound(7);
};

inline vornikel::EditorHandles fresh_handles() {
  return {std::make_shared<vornikel::VornikelParams>(), std::make_shared<vornikel::NoteLink>(),
          std::make_shared<drevolt::OscBuffer>(), std::make_shared<vornikel::MeterArray>(13),
          std::make_shared<vornikel::MeterArray>(64)};
}

// Everything the note queue holds, in order, emptying it.
inline std::vector<vornikel::PackedNoteEvent> drain_notes(vornikel::NoteLink& link) {
  std::vector<vornikel::PackedNoteEvent> events;
  link.queue.drain([&](vornikel::PackedNoteEvent event) { events.push_back(event); });
  return events;
}

struct EditorFixture {
  explicit EditorFixture(framework::HostApi api = framework::HostApi::Clap)
      : host(api), gui(vornikel::VornikelGui::create(handles, services()).first) {}

  vornikel::EditorServices services() {
    return {&host, &clock, clipboard, size};
  }
  void tick() { gui.update(vornikel::ShellMessage{vornikel::AudioTick{}}); }
  // What the always-present release source sends at every left-button release.
  void left_release() { gui.update(ambrisk::FxRackMessage{ambrisk::rack_message::Drop{}}); }
  vornikel::VornikelParams& params() { return *handles.params; }

  vornikel::EditorHandles handles = fresh_handles();
  test_support::FakeHost host;
  toolkit::FakeClock clock;
  std::shared_ptr<FakeSoundClipboard> clipboard = std::make_shared<FakeSoundClipboard>();
  std::shared_ptr<framework::EditorSizeState> size = std::make_shared<framework::EditorSizeState>();
  vornikel::VornikelGui gui;
};

}  // namespace vornikel_test

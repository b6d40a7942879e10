// The whole editor window as the host shows it, over a fresh instrument with a fake host: the
// organ page at the base size and at the large size, and the Compact model on the FX page with
// held notes, a status and a tone in the scope; the preset browser with every preset, with filters
// that leave a few, and with none left; under the standalone host, the computer keyboard's letters
// on the keys.
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "src/editor/editor_application.h"
#include "src/editor/editor_settings.h"
#include "toolkit/runtime/runtime.h"
#include "toolkit/text/text_engine.h"
#include "tools/editor-snapshots/picture_services.h"
#include "tools/editor-snapshots/snapshot.h"

namespace snapshots {

namespace {

using vornikel::EditorMessage;
using vornikel::VornikelGui;

struct Scene {
  bool compact = false;
  bool fx_page = false;
  bool playing = false;  // held notes, a tone in the scope and a status
  std::vector<drevolt::PresetBrowserMessage> browser = {};  // sent to the preset browser after the first tick
  bool standalone = false;
};

vornikel::EditorHandles scene_handles(const Scene& scene) {
  vornikel::EditorHandles handles{std::make_shared<vornikel::VornikelParams>(), std::make_shared<vornikel::NoteLink>(),
                                  std::make_shared<drevolt::OscBuffer>(), std::make_shared<vornikel::MeterArray>(13),
                                  std::make_shared<vornikel::MeterArray>(64)};
  if (scene.compact) handles.params->model.set_normalized(1.0f);
  if (scene.playing) {
    for (uint8_t note : {48, 55, 60, 64, 67}) handles.note_link->held.set(note);
    for (int i = 0; i < 4096; ++i) {
      const float phase = 2.0f * std::numbers::pi_v<float> * 220.0f * static_cast<float>(i) / 48000.0f;
      handles.scope->push(0.6f * std::sin(phase) + 0.2f * std::sin(3.0f * phase));
    }
  }
  return handles;
}

void draw_editor(toolkit::Painter& painter, toolkit::Size size, const Scene& scene) {
  static const toolkit::TextEngine text(vornikel::editor_settings());
  static const toolkit::FakeClock clock;
  PictureHost host(scene.standalone ? framework::HostApi::Standalone : framework::HostApi::Clap);
  vornikel::EditorServices services{&host, &clock, std::make_shared<SilentClipboard>(), nullptr};
  toolkit::Application<VornikelGui, EditorMessage> app = vornikel::editor_application(scene_handles(scene), services);
  app.create = [create = app.create, scene] {
    auto created = create();
    created.first.update(vornikel::ShellMessage{vornikel::AudioTick{}});
    if (scene.fx_page) created.first.update(vornikel::SelectPage{1});
    if (scene.playing) created.first.update(vornikel::CopyPreset{});
    for (const drevolt::PresetBrowserMessage& message : scene.browser) created.first.update(message);
    return created;
  };
  toolkit::Runtime<VornikelGui, EditorMessage> runtime(std::move(app), text, clock, size);
  runtime.draw(painter);
}

Snapshot editor_snapshot(const char* name, toolkit::Size size, Scene scene) {
  return {name, size, toolkit::Color::black(), [size, scene](toolkit::Painter& p) { draw_editor(p, size, scene); }};
}

}  // namespace

std::vector<Snapshot> editor_snapshots() {
  using namespace drevolt::browser_message;
  return {
      editor_snapshot("editor-900x580", {900.0f, 580.0f}, {}),
      editor_snapshot("editor-1575x1015", {1575.0f, 1015.0f}, {}),
      editor_snapshot("editor-compact-fx-playing", {900.0f, 580.0f}, {.compact = true, .fx_page = true, .playing = true}),
      editor_snapshot("editor-browser-all", {900.0f, 580.0f}, {.browser = {ToggleOpen{0}}}),
      editor_snapshot("editor-browser-filtered", {900.0f, 580.0f},
                      {.browser = {ToggleOpen{0}, SetTypeFilter{3}, ToggleCharacter{5}, SearchChanged{"co"}}}),
      editor_snapshot("editor-browser-no-match", {900.0f, 580.0f},
                      {.browser = {ToggleOpen{0}, SearchChanged{"glass harp"}}}),
      editor_snapshot("editor-standalone-letters", {900.0f, 580.0f}, {.standalone = true}),
  };
}

}  // namespace snapshots

// The whole editor on its effects page, over a fresh instrument with a fake host, at the base size
// and at the large size: each of the eight effects selected, a reorder drag in progress (Distortion
// held over the Flanger row), and a notice standing in the modulation strip.
#include <memory>
#include <string>
#include <vector>

#include "ambrisk/fx_rack/fx_effects.h"
#include "src/editor/editor_application.h"
#include "src/editor/editor_settings.h"
#include "toolkit/runtime/runtime.h"
#include "toolkit/text/text_engine.h"
#include "tools/editor-snapshots/picture_services.h"
#include "tools/editor-snapshots/snapshot.h"

namespace snapshots {

namespace {

using ambrisk::FxRackMessage;
using vornikel::EditorMessage;
using vornikel::VornikelGui;
namespace rack = ambrisk::rack_message;

enum class FxScene { Selected, Dragging, Notice };

constexpr toolkit::Size kSizes[] = {{900.0f, 580.0f}, {1575.0f, 1015.0f}};
constexpr std::uint8_t kDistortion = 1;
// The Flanger row's centre in the rows area: four rows of 30 with gaps of 3 above it.
constexpr float kFlangerRowCentre = 4 * 33.0f + 15.0f;

vornikel::EditorHandles fresh_handles() {
  vornikel::EditorHandles handles{std::make_shared<vornikel::VornikelParams>(), std::make_shared<vornikel::NoteLink>(),
                                  std::make_shared<drevolt::OscBuffer>(), std::make_shared<vornikel::MeterArray>(13),
                                  std::make_shared<vornikel::MeterArray>(64)};
  // The rotary speaker mid-turn, so its panel shows both microphones' positions.
  (*handles.params->fx.fx_meters)[0].store(0.2f);
  (*handles.params->fx.fx_meters)[1].store(0.65f);
  return handles;
}

void set_up(VornikelGui& gui, FxScene scene, std::uint8_t effect) {
  gui.update(vornikel::ShellMessage{vornikel::AudioTick{}});
  gui.update(vornikel::SelectPage{1});
  switch (scene) {
    case FxScene::Selected:
      gui.update(FxRackMessage(rack::Select{effect}));
      break;
    case FxScene::Dragging:
      gui.update(FxRackMessage(rack::StartDrag{kDistortion}));
      gui.update(FxRackMessage(rack::HoverSlot{4}));
      gui.update(FxRackMessage(rack::DragMoved{kFlangerRowCentre}));
      break;
    case FxScene::Notice:
      gui.update(vornikel::CopyPreset{});
      break;
  }
}

void draw_fx_page(toolkit::Painter& painter, toolkit::Size size, FxScene scene, std::uint8_t effect) {
  static const toolkit::TextEngine text(vornikel::editor_settings());
  static const toolkit::FakeClock clock;
  PictureHost host;
  vornikel::EditorServices services{&host, &clock, std::make_shared<SilentClipboard>(scene == FxScene::Notice),
                                    nullptr};
  toolkit::Application<VornikelGui, EditorMessage> app = vornikel::editor_application(fresh_handles(), services);
  app.create = [create = app.create, scene, effect] {
    auto created = create();
    set_up(created.first, scene, effect);
    return created;
  };
  toolkit::Runtime<VornikelGui, EditorMessage> runtime(std::move(app), text, clock, size);
  runtime.draw(painter);
}

std::string lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return result;
}

Snapshot fx_page_snapshot(std::string name, toolkit::Size size, FxScene scene, std::uint8_t effect = 0) {
  name += "-" + std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
  return {name, size, toolkit::Color::black(),
          [size, scene, effect](toolkit::Painter& p) { draw_fx_page(p, size, scene, effect); }};
}

}  // namespace

std::vector<Snapshot> fx_page_snapshots() {
  std::vector<Snapshot> all;
  for (const toolkit::Size size : kSizes) {
    for (std::uint8_t effect = 0; effect < drevolt::kFxKindCount; ++effect) {
      all.push_back(
          fx_page_snapshot("fx-page-" + lower(ambrisk::effect_name(effect)), size, FxScene::Selected, effect));
    }
    all.push_back(fx_page_snapshot("fx-page-reorder-drag", size, FxScene::Dragging));
    all.push_back(fx_page_snapshot("fx-page-notice", size, FxScene::Notice));
  }
  return all;
}

}  // namespace snapshots

// The organ page of both models in the whole editor window, at the base size and at the large size:
// the fresh instrument (its vibrato is off), vibrato on, and each readout that warns.
#include <functional>
#include <memory>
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
using vornikel::VornikelParams;

using Setup = std::function<void(VornikelParams&)>;

// Draws the whole editor with its parameters changed beforehand, on the page it opens with, since
// no page is selected. scenes() pairs names with setup functions, organ_page_snapshots combines
// them with two window sizes, and this function runs when a picture is painted. The setup changes
// the parameters before the application is built on them, and the gui then gets one AudioTick
// before the first draw. The host, handles and application are new for each picture, so scenes
// cannot affect one another; only the text engine and the clock are shared.
void draw_organ_page(toolkit::Painter& painter, toolkit::Size size, const Setup& setup) {
  static const toolkit::TextEngine text(vornikel::editor_settings());
  static const toolkit::FakeClock clock;
  PictureHost host;
  vornikel::EditorHandles handles{std::make_shared<VornikelParams>(), std::make_shared<vornikel::NoteLink>(),
                                  std::make_shared<drevolt::OscBuffer>(), std::make_shared<vornikel::MeterArray>(13),
                                  std::make_shared<vornikel::MeterArray>(64)};
  setup(*handles.params);
  vornikel::EditorServices services{&host, &clock, std::make_shared<SilentClipboard>(), nullptr};
  toolkit::Application<VornikelGui, EditorMessage> app = vornikel::editor_application(handles, services);
  // The capture copies the old create before the assignment replaces it; calling app.create inside
  // the lambda instead would not reach the original.
  app.create = [create = app.create] {
    auto created = create();
    created.first.update(vornikel::ShellMessage{vornikel::AudioTick{}});
    return created;
  };
  toolkit::Runtime<VornikelGui, EditorMessage> runtime(std::move(app), text, clock, size);
  runtime.draw(painter);
}

void compact(VornikelParams& params) { params.model.set_plain(1.0f); }

struct Scene {
  const char* name;
  Setup setup;
};

// Every setup starts from fresh parameters, so the scenes for the compact model must each switch
// to it themselves.
std::vector<Scene> scenes() {
  return {
      {"continental", [](VornikelParams&) {}},
      {"compact", compact},
      {"continental-vibrato-on", [](VornikelParams& p) { p.vib_on.set_plain(1.0f); }},
      {"compact-vibrato-on",
       [](VornikelParams& p) {
         compact(p);
         p.vib_on.set_plain(1.0f);
       }},
      {"continental-voices-down",
       [](VornikelParams& p) {
         p.sliders[4].slider.set_plain(0.0f);
         p.sliders[5].slider.set_plain(0.0f);
       }},
      {"compact-no-voice-tabs",
       [](VornikelParams& p) {
         compact(p);
         for (auto& tab : p.tabs) tab.tab.set_plain(0.0f);
         for (auto& booster : p.mtbs) booster.mtb.set_plain(0.0f);
       }},
      {"compact-booster-no-footage",
       [](VornikelParams& p) {
         compact(p);
         // Clearing all of them first leaves exactly 3 and 4 on, whatever the fresh values are.
         for (auto& booster : p.mtbs) booster.mtb.set_plain(0.0f);
         p.mtbs[3].mtb.set_plain(1.0f);
         p.mtbs[4].mtb.set_plain(1.0f);
       }},
      {"compact-booster",
       [](VornikelParams& p) {
         compact(p);
         // Nothing is cleared here, so the boosters not listed keep their fresh values.
         for (const int booster : {0, 2, 3, 4}) p.mtbs[booster].mtb.set_plain(1.0f);
       }},
  };
}

}  // namespace

std::vector<Snapshot> organ_page_snapshots() {
  std::vector<Snapshot> all;
  for (const toolkit::Size size : {toolkit::Size{900.0f, 580.0f}, toolkit::Size{1575.0f, 1015.0f}}) {
    // The list is rebuilt for each size and gone after the loop, so the snapshot's closure takes
    // its own copy of the setup.
    for (Scene& scene : scenes()) {
      // The suffix depends only on whether the width is above 900, so a third size would need its
      // own case to avoid a repeated name.
      const std::string name = std::string("organ-") + scene.name + (size.width > 900.0f ? "-1575x1015" : "-900x580");
      all.push_back({name, size, toolkit::Color::black(),
                     [size, setup = scene.setup](toolkit::Painter& p) { draw_organ_page(p, size, setup); }});
    }
  }
  return all;
}

}  // namespace snapshots

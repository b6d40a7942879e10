// The effects page's panels and modulation strip, drawn through the toolkit's runtime as the editor
// builds them: every effect's panel with its typical values in its rack section, a route on the
// distortion drive with its tip open, a tempo-synced chorus, and the strip with both slots, with a
// bypassed slot and with a notice.
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ambrisk/modulation/knob_modulation.h"
#include "ambrisk/modulation/mod_page_view.h"
#include "ambrisk/modulation/modulated_knob.h"
#include "ambrisk/panels/effect_panel.h"
#include "ambrisk/panels/panel_section.h"
#include "drevolt/params/fx/fx_params.h"
#include "drevolt/params/matrix/mod_matrix_params.h"
#include "drevolt/presets/factory_preset.h"
#include "src/editor/editor_settings.h"
#include "toolkit/headless/description.h"
#include "toolkit/layout/box_frame.h"
#include "toolkit/runtime/runtime.h"
#include "toolkit/text/text_engine.h"
#include "tools/editor-snapshots/snapshot.h"

namespace snapshots {

namespace {

using ambrisk::ModPageMessage;
using ambrisk::ParamEdit;

// Draws single effect panels and the modulation strip on their own, without the editor window
// around them. Each snapshot keeps a setup function that runs only when its picture is painted:
// draw_panel or draw_strip makes a fresh EffectsScene, lets the setup change it, then hands
// draw_view a closure that builds the elements from that scene. draw_view wraps the closure in an
// application whose update does nothing, moves the pointer if the scene asks for it, and draws one
// frame. The setup has to finish first, because the closure reads the scene whenever the runtime
// builds the view.
constexpr toolkit::Size kPanelSize{640.0f, 380.0f};
constexpr toolkit::Size kStripSize{900.0f, 72.0f};

// The effect and matrix parameters of a fresh instrument, and the live offsets of the routes.
struct EffectsScene {
  drevolt::FxParams fx{drevolt::init_effect_settings(), {0, 1, 6, 2, 3, 4, 7, 5}};
  drevolt::ModMatrixParams matrix;
  framework::BoolParameter pedal_hold{"Pedal Holds Notes", false};
  std::array<float, 64> target_values{};
  // The callback captures `this`, so a scene must stay at the address where it was built: a copy
  // would go on reading the original's target_values. Both draw functions therefore create it in
  // place with make_shared and pass only the pointer around.
  ambrisk::ModPageState state{[this](std::size_t target) {
    // An index past the table counts as no offset: 63 reads the last entry, 64 gives 0.
    return target < target_values.size() ? target_values[target] : 0.0f;
  }};
  std::optional<std::pair<float, float>> rotor_phases{std::pair{0.1f, 0.35f}};
  // The pointer rests on the first element of this kind, to open its tip.
  std::optional<std::string> hovered_kind;
};

using SceneSetup = std::function<void(EffectsScene&)>;

// The application has nothing to remember, since everything in the picture comes from the scene
// that the view closure holds.
struct NoState {};

template <class Msg>
void draw_view(toolkit::Painter& painter, toolkit::Size size, std::function<toolkit::Element<Msg>()> view,
               const std::optional<std::string>& hovered_kind) {
  // Both statics exist once per message type and are reused by every later picture of that type,
  // so the editor settings are read only on the first call.
  static const toolkit::TextEngine text(vornikel::editor_settings());
  static const toolkit::FakeClock clock;
  toolkit::Application<NoState, Msg> app{
      [] { return std::pair{NoState{}, toolkit::Task<Msg>::none()}; },
      [](NoState&, Msg) { return toolkit::Task<Msg>::none(); },
      [view](const NoState&) { return view(); },
      [](const NoState&) { return toolkit::Subscription<Msg>::none(); },
  };
  toolkit::Runtime<NoState, Msg> runtime(std::move(app), text, clock, size);
  // An element's place is known only once the runtime has laid out the view, so its bounds are
  // looked up by kind instead of being written down as coordinates. The move must be dispatched
  // before the draw, or the tip would be missing from the frame. If several elements match, the
  // first one gets the pointer; if none does, the picture is drawn without a hover.
  if (hovered_kind) {
    toolkit::DescribeOperation describe;
    runtime.run_operation(describe);
    const std::vector<const toolkit::Description*> nodes = describe.result().find_kind(*hovered_kind);
    if (!nodes.empty()) {
      const toolkit::Event moved = toolkit::MouseMoved{nodes.front()->facts.bounds.center()};
      runtime.dispatch(std::span<const toolkit::Event>(&moved, 1));
    }
  }
  runtime.draw(painter);
}

// The enumerator's value is the index, so the titles must stand in the order of FxKind and a ninth
// kind needs a ninth title. The title also goes into the snapshot's name, so changing one here
// renames its PNG.
const char* effect_title(drevolt::FxKind kind) {
  static constexpr std::array<const char*, 8> kTitles{"Filter", "Distortion", "Chorus", "Flanger",
                                                      "Delay",  "Reverb",     "EQ",     "Rotary"};
  return kTitles[static_cast<std::size_t>(kind)];
}

void draw_panel(toolkit::Painter& painter, drevolt::FxKind kind, const SceneSetup& setup) {
  static const toolkit::FakeClock clock;
  auto scene = std::make_shared<EffectsScene>();
  // Set before the setup runs, so that a setup can still choose another mix.
  ambrisk::effect_mix(scene->fx, kind).set_plain(0.5f);  // half wet, as the effect is typically used
  setup(*scene);
  // Holding the shared_ptr by value keeps the scene alive for as long as the runtime keeps the
  // view, however often it rebuilds it.
  const auto view = [scene, kind]() -> toolkit::Element<ParamEdit> {
    const auto identity = [](ParamEdit e) { return e; };
    // The panel's messages are ParamEdit while the modulation slots send ModPageMessage, so the
    // lambda passes on only the param part.
    const ambrisk::ModulatedKnob<ParamEdit> decorate = ambrisk::mod_slot_view<ParamEdit>(
        scene->state, scene->matrix, scene->fx, [](ModPageMessage m) { return m.param; });
    toolkit::Element<ParamEdit> panel = ambrisk::effect_panel_view<ParamEdit>(
        kind, scene->fx, ambrisk::ACCENT, decorate,
        ambrisk::knob_modulation_closure(scene->state, scene->fx, scene->matrix), identity, scene->rotor_phases, clock);
    toolkit::BoxFrame<ParamEdit> section =
        ambrisk::panel_section<ParamEdit>(effect_title(kind), std::nullopt, std::move(panel));
    return std::move(section).width(toolkit::LengthRule::fill()).height(toolkit::LengthRule::fill());
  };
  draw_view<ParamEdit>(painter, kPanelSize, view, scene->hovered_kind);
}

// The setup is stored, not run. Each paint calls it again on a new scene, so a picture made at two
// scales starts from the same values both times.
Snapshot panel_snapshot(std::string name, drevolt::FxKind kind, SceneSetup setup = [](EffectsScene&) {}) {
  return {std::move(name), kPanelSize, ambrisk::SURFACE_DEEPEST,
          [kind, setup](toolkit::Painter& p) { draw_panel(p, kind, setup); }};
}

void draw_strip(toolkit::Painter& painter, const SceneSetup& setup, bool notice) {
  auto scene = std::make_shared<EffectsScene>();
  setup(*scene);
  const auto view = [scene, notice] {
    const toolkit::TimePoint now{};
    std::optional<ambrisk::PageNotice> shown;
    // The page receives `now` as an argument and the notice ends four seconds after it, so the
    // notice is still current in the picture whatever the real time is.
    if (notice) shown = ambrisk::PageNotice{"Paste failed: the clipboard is empty", now + std::chrono::seconds(4)};
    return ambrisk::mod_page_view(scene->state, shown, now, scene->matrix, scene->pedal_hold);
  };
  draw_view<ModPageMessage>(painter, kStripSize, view, scene->hovered_kind);
}

Snapshot strip_snapshot(std::string name, SceneSetup setup, bool notice = false) {
  return {std::move(name), kStripSize, ambrisk::SURFACE_DEEPEST,
          [setup, notice](toolkit::Painter& p) { draw_strip(p, setup, notice); }};
}

// The enumerators are written as plain parameter values. The slot's bypass is left alone, so a
// scene that wants it on sets it separately.
void aim(drevolt::ModSlot& slot, drevolt::ModSource source, drevolt::ModTarget target, float amount) {
  slot.src.set_plain(static_cast<float>(source));
  slot.dst.set_plain(static_cast<float>(target));
  slot.amt.set_plain(amount);
}

}  // namespace

std::vector<Snapshot> effect_panel_snapshots() {
  std::vector<Snapshot> all;
  for (drevolt::FxKind kind : drevolt::kIdentityFxOrder) {
    all.push_back(panel_snapshot(std::string("panel_") + effect_title(kind), kind));
  }
  all.push_back(panel_snapshot("panel_Distortion_route_tip", drevolt::FxKind::Distortion, [](EffectsScene& scene) {
    aim(scene.matrix.slots[0], drevolt::ModSource::Lfo1, drevolt::ModTarget::FxDistDrive, 0.4f);
    aim(scene.matrix.slots[1], drevolt::ModSource::ModWheel, drevolt::ModTarget::FxDistDrive, 0.3f);
    // No modulation runs here, so the live offset is put in by hand; 0.25 is not computed from the
    // two amounts of 0.4 and 0.3.
    scene.target_values[static_cast<std::size_t>(drevolt::ModTarget::FxDistDrive)] = 0.25f;
    scene.hovered_kind = "TipFrame";
  }));
  all.push_back(panel_snapshot("panel_Chorus_synced", drevolt::FxKind::Chorus, [](EffectsScene& scene) {
    scene.fx.chorus.sync.set_plain(5.0f);
  }));
  all.push_back(strip_snapshot("mod_strip", [](EffectsScene&) {}));
  all.push_back(strip_snapshot("mod_strip_bypassed", [](EffectsScene& scene) {
    // Slot 0 is only bypassed and gets no route, while slot 1 shows an active route with a
    // negative amount.
    scene.matrix.slots[0].byp.set_normalized(1.0f);
    aim(scene.matrix.slots[1], drevolt::ModSource::Lfo1, drevolt::ModTarget::FxChorusRate, -0.35f);
  }));
  all.push_back(strip_snapshot("mod_strip_notice", [](EffectsScene&) {}, true));
  return all;
}

}  // namespace snapshots

/*
 * Stacks the modulation strip over the FX rack and turns the messages of both into editor
 * messages. The rack gets a builder instead of a finished panel, and the builder makes the panel
 * for the effect and meters it is called with. Strip and panel read the same modulation state and
 * matrix, which keeps them in agreement.
 */
#include "src/editor/effects_page.h"

#include <optional>
#include <vector>

#include "ambrisk/modulation/knob_modulation.h"
#include "ambrisk/modulation/mod_page_view.h"
#include "ambrisk/modulation/modulated_knob.h"
#include "ambrisk/panels/effect_panel.h"
#include "src/editor/editor_sources.h"
#include "src/editor/vornikel_gui.h"
#include "toolkit/layout/stack.h"

namespace vornikel {

namespace {

using Element = toolkit::Element<EditorMessage>;

constexpr float kPageSpacing = 3.0f;

std::optional<ambrisk::PageNotice> page_notice(const VornikelGui& gui) {
  // The notice is read only after this test; without one the strip gets nullopt.
  if (!gui.notice()) return std::nullopt;
  return ambrisk::PageNotice{gui.notice()->text, gui.notice()->deadline};
}

// The selected effect's panel, over references that live as long as the editor state.
ambrisk::EffectPanelBuilder<EditorMessage> panel_builder(const VornikelGui& gui) {
  // Captures gui by reference, so the builder must not outlive it. Parameters and modulation state
  // are fetched when the builder runs, not when it is made.
  return [&gui](std::uint8_t effect, std::optional<ambrisk::MeterPair> meters) {
    VornikelParams& params = gui.params();
    const ambrisk::ModPageState& mod_page = gui.mod_page();
    // The cast checks no range: effect must already be the number of an FxKind.
    return ambrisk::effect_panel_view<EditorMessage>(
        static_cast<drevolt::FxKind>(effect), params.fx, gui.fx_rack().accent,
        ambrisk::mod_slot_view<EditorMessage>(mod_page, params.matrix, params.fx, wrap_mod_page_message),
        ambrisk::knob_modulation_closure(mod_page, params.fx, params.matrix), wrap_param_edit, meters, gui.clock());
  };
}

}  // namespace

Element effects_page(const VornikelGui& gui) {
  VornikelParams& params = gui.params();
  std::vector<Element> column;
  column.push_back(ambrisk::mod_page_view(gui.mod_page(), page_notice(gui), gui.now(), params.matrix, params.pedal_hold)
                       .map(wrap_mod_page_message));
  column.push_back(gui.fx_rack().view<EditorMessage>(params.fx, wrap_fx_rack_message, panel_builder(gui)));
  return toolkit::VStack<EditorMessage>(std::move(column))
      .spacing(kPageSpacing)
      .width(toolkit::LengthRule::fill())
      .height(toolkit::LengthRule::fill());
}

}  // namespace vornikel

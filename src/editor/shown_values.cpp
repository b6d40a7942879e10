/*
 * Collects the values the current tree depends on into one comparable snapshot. VornikelGui keeps
 * the snapshot of its last build and compares a fresh one with it at a tick; a difference leads to
 * a rebuild. A value the view reads that can change without a message belongs here, or the screen
 * goes stale.
 */
#include "src/editor/shown_values.h"

#include "ambrisk/fx_rack/fx_rack.h"
#include "src/editor/vornikel_gui.h"

namespace vornikel {

namespace {

// The rack's selection is tested together with the page, since a selected effect alone does not
// mean its panel is on screen.
bool fx_panel_shows(const VornikelGui& gui, drevolt::FxKind kind) {
  return gui.fx_page_shown() && gui.fx_rack().selected == static_cast<uint8_t>(kind);
}

}  // namespace

ShownValues shown_values(const VornikelGui& gui) {
  const VornikelParams& params = gui.params();
  ShownValues shown;
  shown.held_notes = gui.held_note_flags();
  shown.is_continental = gui.is_continental();
  shown.preset_modified = gui.preset_modified();
  shown.status = gui.status().has_value();
  shown.pending_preset = gui.pending_preset();
  shown.parameters = parameter_counts(params);
  shown.pedal_hold = params.pedal_hold.normalized();
  if (gui.fx_page_shown() && gui.handles().mod_target_values) {
    // Left empty off the FX page, so moving modulation costs no rebuild there.
    const MeterArray& targets = *gui.handles().mod_target_values;
    for (size_t i = 0; i < targets.size(); ++i) shown.live_targets.push_back(targets.get(i));
  }
  if (fx_panel_shows(gui, drevolt::FxKind::Rotary) && params.fx.fx_meters) {
    shown.rotor_phases = ambrisk::rotary_meter_pair(*params.fx.fx_meters);
  }
  return shown;
}

// These displays move while the snapshot stays equal, so tick_view_effect asks here whether to
// redraw anyway.
bool shows_animation(const VornikelGui& gui) {
  return fx_panel_shows(gui, drevolt::FxKind::Chorus) || fx_panel_shows(gui, drevolt::FxKind::Flanger);
}

}  // namespace vornikel

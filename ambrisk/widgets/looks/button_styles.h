#pragma once

// Style closures for buttons (ButtonLook by ControlStatus). Disabled always looks like active (idle);
// no closure draws a disabled button differently. Those that capture nothing are plain functions,
// usable wherever a toolkit::ButtonStyle is wanted. Pure; window thread.

#include "toolkit/paint/looks.h"

namespace ambrisk {

// Bypass dots: only a light border while hovered or pressed; the content colours its own text.
toolkit::ButtonLook outline_button_style(const toolkit::Theme&, toolkit::ControlStatus status);
// Icon and arrow buttons: a card face while hovered or pressed.
toolkit::ButtonLook icon_button_style(const toolkit::Theme&, toolkit::ControlStatus status);

// Preset browser result rows: a selected row looks the same in every status.
toolkit::ButtonStyle result_row_style(bool selected);
// Filter toggles: raised while on, a faint face while off.
toolkit::ButtonStyle filter_toggle_style(bool on);
// Chips: pressed in while on, raised while off (sinking while pressed); hover lightens both.
toolkit::ButtonStyle chip_button_style(bool on);
// Page tabs, the model switch and polarity buttons: the active one raised, the others faceless.
toolkit::ButtonStyle tab_button_style(bool active);
// The rate "Sync" button: pressed in while on, its text then in the captured colour (alpha as given).
toolkit::ButtonStyle sync_button_style(toolkit::Color color, bool on);

}  // namespace ambrisk

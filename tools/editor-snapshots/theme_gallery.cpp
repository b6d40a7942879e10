// The theme gallery: the palette, the composite looks, every style closure in every status and the
// drawing helpers, in rows with captions, for review by eye.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "ambrisk/widgets/captions.h"
#include "ambrisk/widgets/chorus_flanger/lowpass_curve.h"
#include "ambrisk/widgets/looks/box_styles.h"
#include "ambrisk/widgets/looks/button_styles.h"
#include "ambrisk/widgets/looks/composite_looks.h"
#include "ambrisk/widgets/looks/fills.h"
#include "ambrisk/widgets/looks/label_text.h"
#include "ambrisk/widgets/looks/menu_styles.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/stroke_paths.h"
#include "ambrisk/widgets/segmented/wave_icon.h"
#include "toolkit/layout/box_frame.h"
#include "tools/editor-snapshots/snapshot.h"

namespace snapshots {
namespace {

using namespace ambrisk;
using toolkit::ControlStatus;
using toolkit::HorizontalAlignment;
using toolkit::Painter;
using toolkit::Rect;

constexpr float kPi = std::numbers::pi_v<float>;
// Every style closure in the gallery is called with this one default theme, so the rows differ
// only by style and status.
const toolkit::Theme kTheme;
// Passed as the last argument of the text helpers where a caption belongs to no box. It reaches
// well past the 900 by 760 image, whereas text inside a button or menu passes that button's or
// menu's own rectangle.
const Rect kEverywhere{0, 0, 2000, 2000};

void caption(Painter& p, const std::string& text, float x, float y) {
  draw_label_text(p, caption_text(text), geist_mono(toolkit::FontWeight::Medium), HorizontalAlignment::Left, TEXT_DIM,
                  CAPTION_TEXT_SIZE, x, y, kEverywhere);
}

// The x is the text's centre, not its left edge as in caption(), so callers pass the middle of a
// cell: x + 18 for a swatch 36 wide.
void small_text(Painter& p, const std::string& text, Color color, float x, float y) {
  draw_label_text(p, text, geist(), HorizontalAlignment::Center, color, 9.0f, x, y, kEverywhere);
}

struct Swatch {
  const char* name;
  Color color;
};

// Draws two strips: solid colours straight on the image background, then translucent ones on a
// card. From y it takes 114 units down to the card's lower edge, which the next row's start has to
// clear.
void palette_rows(Painter& p, float y) {
  caption(p, "palette", 20, y);
  const std::vector<Swatch> swatches = {
      {"TEXT", TEXT}, {"MUTED", TEXT_MUTED}, {"DIM", TEXT_DIM}, {"FAINT", TEXT_FAINT},
      {"ACCENT", ACCENT}, {"BLUE", ACCENT_BLUE}, {"CYAN", ACCENT_CYAN}, {"PINK", ACCENT_PINK},
      {"GREEN", ACCENT_GREEN}, {"TEAL", ACCENT_TEAL}, {"RAISED", SURFACE_RAISED}, {"CARD", SURFACE_CARD},
      {"WELL", SURFACE_WELL}, {"DEEPEST", SURFACE_DEEPEST}, {"MENU", SURFACE_MENU}, {"SECTION", SURFACE_SECTION},
      {"C_LOW", CONTROL_LOW}, {"C_HIGH", CONTROL_HIGH}, {"TRACK", TRACK}, {"SHADOW", SHADOW},
      {"WHITE", HIGHLIGHT},
  };
  for (std::size_t i = 0; i < swatches.size(); ++i) {
    // With a pitch of 41, the 21 swatches just fit: the last starts at 20 + 41 * 20 = 840 and ends
    // at 876. One more would start at 881 and run past the image's right edge at 900, so a new
    // colour needs a smaller pitch or a second line.
    const float x = 20.0f + 41.0f * static_cast<float>(i);
    fill_rounded_rect(p, {x, y + 12, 36, 28}, swatches[i].color, 3);
    small_text(p, swatches[i].name, TEXT_MUTED, x + 18, y + 48);
  }
  caption(p, "alpha variants on a card", 20, y + 66);
  // The card has to be painted before the variants, because a translucent colour only shows its
  // effect over what is already there.
  fill_rect(p, {20, y + 78, 860, 36}, SURFACE_CARD);
  const std::vector<Swatch> variants = {
      {"ACC .5", ACCENT_A50}, {"ACC .14", ACCENT_A14}, {"ACC .03", ACCENT_A03}, {"BLUE .65", ACCENT_BLUE_A65},
      {"HI .03", HIGHLIGHT_A03}, {"HI .035", HIGHLIGHT_A035}, {"HI .07", HIGHLIGHT_A07}, {"HI .25", HIGHLIGHT_A25},
      {"BK .16", BLACK_A16}, {"BK .18", BLACK_A18}, {"BK .2", BLACK_A20}, {"BK .25", BLACK_A25},
      {"BK .28", BLACK_A28}, {"BK .4", BLACK_A40}, {"BK .45", BLACK_A45}, {"BK .55", BLACK_A55},
  };
  for (std::size_t i = 0; i < variants.size(); ++i) {
    // Sixteen chips at a pitch of 53 end at 26 + 53 * 15 + 46 = 867, inside the card, which ends
    // at 880. A seventeenth would leave it.
    const float x = 26.0f + 53.0f * static_cast<float>(i);
    fill_rounded_rect(p, {x, y + 82, 46, 18}, variants[i].color, 3);
    small_text(p, variants[i].name, TEXT_MUTED, x + 23, y + 107);
  }
}

void composite_row(Painter& p, float y) {
  caption(p, "inset panel   well   raised   pressed   (alpha 1, then 0.5)", 20, y);
  fill_rect(p, {20, y + 10, 860, 64}, SURFACE_CARD);
  inset_panel(p, {30, y + 18, 140, 48});
  for (int faded = 0; faded < 2; ++faded) {
    const float alpha = faded ? 0.5f : 1.0f;
    // The full-strength group starts at 190 and the faded one at 535. Each is 330 wide, so the
    // second ends at 865, still on the card. The well is only 10 high and starts 12 lower than its
    // neighbours, which puts all three on the same centre line, y + 39.
    const float x = 190.0f + 345.0f * static_cast<float>(faded);
    well_fill(p, {x, y + 34, 100, 10}, 4, alpha);
    raised_fill(p, {x + 115, y + 22, 100, 34}, CONTROL_HIGH, CONTROL_LOW, 6, alpha);
    pressed_fill(p, {x + 230, y + 22, 100, 34}, CONTROL_HIGH, CONTROL_LOW, 6, alpha);
  }
}

struct NamedBox {
  const char* name;
  toolkit::BoxStyle style;
};

// Each entry holds a style function or closure that is evaluated only in the loop. The 14 boxes
// end at 26 + 61 * 13 + 54 = 873 on a card that ends at 880, so the row is full.
void box_row(Painter& p, float y) {
  caption(p, "box looks", 20, y);
  const std::vector<NamedBox> boxes = {
      {"section", section_style},
      {"sect. header", section_header_style},
      {"panel", panel_style},
      {"tooltip", tooltip_style},
      {"card", card_style},
      {"mod slot", mod_slot_style},
      {"key cap", key_cap_style},
      {"fill", fill_box_style(ACCENT_TEAL)},
      {"tinted", tinted_box_style(ACCENT_BLUE.with_alpha(0.3f))},
      {"dot", color_dot_style(ACCENT_PINK)},
      {"chip", colored_chip_style(ACCENT_GREEN, false)},
      {"chip muted", colored_chip_style(ACCENT_GREEN, true)},
      {"selected", selected_box_style(true)},
      {"unselected", selected_box_style(false)},
  };
  fill_rect(p, {20, y + 10, 860, 58}, SURFACE_CARD);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const float x = 26.0f + 61.0f * static_cast<float>(i);
    const toolkit::BoxLook look = boxes[i].style(kTheme);
    // The dot is recognised by its name, so renaming that entry also means changing this test. The
    // std::string is needed because == on two char pointers would compare addresses. An 8 by 8 dot
    // has no room for text and is centred in its cell at x + 27.
    const bool dot = std::string(boxes[i].name) == "dot";
    toolkit::paint_box_look(p, look, dot ? Rect{x + 23, y + 20, 8, 8} : Rect{x, y + 16, 54, 26});
    // Inside a box the name shows the look's own text colour, or the muted one if the look sets
    // none. That colour may be hard to read on its box, so the name is repeated below in a fixed
    // colour. The dot gets just the lower label.
    small_text(p, boxes[i].name, look.text_color.value_or(TEXT_MUTED), x + 27, dot ? y + 54 : y + 29);
    if (dot) continue;
    small_text(p, boxes[i].name, TEXT_FAINT, x + 27, y + 54);
  }
}

void paint_button(Painter& p, const toolkit::ButtonLook& look, const Rect& bounds, const std::string& text) {
  // A look without a background still has its border and shadow drawn, over a transparent fill.
  p.fill_quad({bounds, look.border, look.shadow}, look.background.value_or(Color::transparent()));
  draw_label_text(p, text, geist(), HorizontalAlignment::Center, look.text_color, LABEL_TEXT_SIZE, bounds.center().x,
                  bounds.center().y, bounds);
}

struct NamedButton {
  const char* name;
  toolkit::ButtonStyle style;
};

// One column per style and one row per status. Twelve columns end at 26 + 71 * 11 + 64 = 871 and
// four rows at y + 16 + 31 * 3 + 24 = y + 133, both within the well.
void button_rows(Painter& p, float y) {
  caption(p, "button looks: active  hovered  pressed  disabled", 20, y);
  const std::vector<NamedButton> buttons = {
      {"outline", outline_button_style},
      {"icon", icon_button_style},
      {"row sel.", result_row_style(true)},
      {"row", result_row_style(false)},
      {"filter on", filter_toggle_style(true)},
      {"filter off", filter_toggle_style(false)},
      {"chip on", chip_button_style(true)},
      {"chip off", chip_button_style(false)},
      {"tab act.", tab_button_style(true)},
      {"tab", tab_button_style(false)},
      {"sync on", sync_button_style(ACCENT_CYAN, true)},
      {"sync off", sync_button_style(ACCENT_CYAN, false)},
  };
  // The order gives the rows from top to bottom and has to match the caption, since the rows carry
  // no status label. The loop's bound of 4 is this array's length.
  const ControlStatus statuses[] = {ControlStatus::Active, ControlStatus::Hovered, ControlStatus::Pressed,
                                    ControlStatus::Disabled};
  fill_rect(p, {20, y + 10, 860, 134}, SURFACE_WELL);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const float x = 26.0f + 71.0f * static_cast<float>(i);
    for (int s = 0; s < 4; ++s) {
      const Rect bounds{x, y + 16 + 31.0f * static_cast<float>(s), 64, 24};
      paint_button(p, buttons[i].style(kTheme, statuses[s]), bounds, buttons[i].name);
    }
  }
}

void menu_row(Painter& p, float y) {
  caption(p, "pick list: list, field idle  hovered  open", 20, y);
  fill_rect(p, {20, y + 10, 860, 92}, SURFACE_WELL);
  const toolkit::MenuListLook list = picklist_style(kTheme);
  const Rect menu{30, y + 16, 150, 80};
  p.fill_quad({menu, list.border, list.shadow}, list.background);
  // The highlight goes over the list's background and under the text. It is one unit narrower on
  // each side, leaving the list's border visible, and spans 28 to 52 below the menu's top, so its
  // centre is 40, where the second row's text sits (15 + 25 * 1).
  p.fill_quad({{menu.x + 1, menu.y + 28, menu.width - 2, 24}, toolkit::Border::rounded(8), {}},
              list.hovered_row_background);
  const char* rows[] = {"Lowpass", "Highpass", "Bandpass"};
  for (int r = 0; r < 3; ++r) {
    const Color color = r == 1 ? list.hovered_row_text_color : list.row_text_color;
    draw_label_text(p, rows[r], geist(), HorizontalAlignment::Left, color, LABEL_TEXT_SIZE, menu.x + 10,
                    menu.y + 15 + 25.0f * static_cast<float>(r), menu);
  }
  const toolkit::MenuFieldStyle field = control_style(ACCENT);
  const toolkit::PickListStatus statuses[] = {toolkit::PickListStatus::Idle, toolkit::PickListStatus::Hovered,
                                              toolkit::PickListStatus::Open};
  for (int s = 0; s < 3; ++s) {
    const toolkit::MenuFieldLook look = field(kTheme, statuses[s]);
    const Rect bounds{210.0f + 140.0f * static_cast<float>(s), y + 40, 124, 26};
    p.fill_quad({bounds, look.border, {}}, look.background);
    draw_label_text(p, "1/8D", geist_mono(), HorizontalAlignment::Left, look.text_color, LABEL_TEXT_SIZE,
                    bounds.x + 10, bounds.center().y, bounds);
    draw_label_text(p, "v", geist(), HorizontalAlignment::Right, look.arrow_color, LABEL_TEXT_SIZE,
                    bounds.right() - 10, bounds.center().y, bounds);
  }
}

float sine(float phase) { return std::sin(2.0f * kPi * phase); }
// Rises from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then falls back to -1 at 1. Nothing
// wraps the phase, so the shape holds for phases from 0 to 1 only.
float triangle(float phase) { return 1.0f - 4.0f * std::fabs(phase - 0.5f); }
float square(float phase) { return phase < 0.5f ? 1.0f : -1.0f; }

void helpers_row(Painter& p, float y) {
  caption(p, "arcs, circle steps, wave icons, low-pass curve, captions and badges", 20, y);
  fill_rect(p, {20, y + 10, 860, 100}, SURFACE_WELL);
  stroke_arc(p, TRACK, {70, y + 60}, 28, -0.75f * kPi, 0.75f * kPi, 3);
  // Shares centre, radius and start angle with the track above and is drawn after it, so it covers
  // the first 0.95 of the track's 1.5 half-turns, about 63 percent.
  stroke_arc(p, ACCENT, {70, y + 60}, 28, -0.75f * kPi, 0.2f * kPi, 3);
  // Unlike the two arcs above, the start angle is larger than the end angle.
  stroke_arc(p, ACCENT_BLUE, {140, y + 60}, 28, 1.5f * kPi, 0.5f * kPi, 2);  // the lower half
  stroke_circle_steps(p, 0, 36, {210, y + 60}, 26, ACCENT_GREEN, 1.5f);
  fill_circle(p, ACCENT, {210, y + 60}, 4);
  const std::function<float(float)> waves[] = {sine, triangle, square};
  for (int i = 0; i < 3; ++i) {
    draw_wave_icon(p, waves[i], TEXT, {280.0f + 44.0f * static_cast<float>(i), y + 60}, 32, 18);
  }
  inset_panel(p, {420, y + 18, 150, 84});
  hline(p, SURFACE_CARD, 420, y + 26, 150);
  // The left edge, top and height repeat those of the inset panel above, so moving the panel means
  // changing this call and the horizontal line as well.
  lowpass_curve_path(p, 118, [] { return 1500.0f; }, 420, y + 18, 84, 0, 119, ACCENT_CYAN, 1.5f);
  const toolkit::DrawContext context;
  toolkit::draw_text_label(mono_caption<int>("Mod 1 · Amount").settings(), p, context, {600, y + 24, 200, 14});
  // Casts 0 to 12 straight to ModSource, so a source with a higher value appears only if this
  // bound is raised. Badges wrap after seven: number 6 ends the first line at x = 726, number 7
  // starts the second at x = 600 and y + 68.
  for (int s = 0; s < 13; ++s) {
    const toolkit::TextLabel<int> badge = mod_source_badge<int>(static_cast<drevolt::ModSource>(s), ACCENT_PINK);
    toolkit::draw_text_label(badge.settings(), p, context,
                             {600.0f + 21.0f * static_cast<float>(s % 7), y + 48 + 20.0f * static_cast<float>(s / 7), 20, 14});
  }
}

}  // namespace

// Returns a single image whose callback captures nothing and draws the rows when it is run. Row
// positions are fixed by hand from the heights above: the box row starts at 236 and its card ends
// 68 lower at 304, leaving 14 before the buttons at 318. Making a row taller means moving those
// below it, and the last one already ends at 706 of 760.
std::vector<Snapshot> theme_snapshots() {
  return {{"widget-theme", {900, 760}, SURFACE_DEEPEST, [](Painter& p) {
             palette_rows(p, 16);
             composite_row(p, 146);
             box_row(p, 236);
             button_rows(p, 318);
             menu_row(p, 478);
             helpers_row(p, 596);
           }}};
}

}  // namespace snapshots

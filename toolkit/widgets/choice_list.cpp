/*
 * Holds the geometry and drawing of a pick list that do not depend on its message type; state
 * stays with the caller. Layout sizes the field from its widest option, place_choice_menu
 * positions the menu, and clamp_menu_scroll limits the offset. choice_row_bounds and choice_row_at
 * are inverses of each other. They need the same menu box, scroll, row height and border, or a
 * press would pick a different row from the one drawn.
 */
#include "toolkit/widgets/choice_list.h"

#include <algorithm>
#include <cmath>

#include "toolkit/text/builtin_icons.h"

namespace toolkit {

namespace {

// U+E800 in UTF-8: the toolkit draws it as a chevron in any font.
constexpr const char* kChevron = "\xEE\xA0\x80";

// Placement and scroll clamping both use this total, so the scroll range matches what the menu box
// leaves out.
float content_height(std::size_t rows, float row_height, float border) {
  return static_cast<float>(rows) * row_height + 2.0f * border;
}

TextRecord field_text(const ChoiceListSettings& settings, std::string content, Color color, Point at) {
  TextRecord record;
  record.content = std::move(content);
  record.font = settings.font;
  record.size = settings.text_size;
  record.line_height = settings.line_height;
  record.color = color;
  record.position = at;
  return record;
}

}  // namespace

// The field's layout, the drawn rows and the menu's hit test all take their height from here, so
// they stay in step.
float choice_row_height(const ChoiceListSettings& settings) {
  return settings.text_size * settings.line_height + settings.padding.vertical();
}

// Open wins over hovered, so the field keeps its open look while the pointer rests on it.
PickListStatus choice_list_status(const ChoiceListState& state) {
  if (state.open) return PickListStatus::Open;
  return state.hovered ? PickListStatus::Hovered : PickListStatus::Idle;
}

Rect place_choice_menu(const Rect& field, std::size_t rows, float row_height, float border, Size window) {
  const float wanted = content_height(rows, row_height, border);
  // A field partly outside the window would give negative room, and so a negative menu height;
  // both sides stop at 0.
  const float below = std::max(0.0f, window.height - field.bottom());
  const float above = std::max(0.0f, field.y);
  // A tie goes below. With 200 wanted, a window 300 high and a field from 180 to 210, there is 90
  // below and 180 above, so the menu opens upwards at y 0, 180 high, and scrolls by up to 20.
  if (wanted <= below || below >= above) return {field.x, field.bottom(), field.width, std::min(wanted, below)};
  const float height = std::min(wanted, above);
  return {field.x, field.y - height, field.width, height};
}

float clamp_menu_scroll(float scroll, const Rect& menu, std::size_t rows, float row_height, float border) {
  // A menu that holds every row has overflow 0, which forces the scroll back to 0; it also keeps
  // the clamp's bounds in order.
  const float overflow = std::max(0.0f, content_height(rows, row_height, border) - menu.height);
  return std::clamp(scroll, 0.0f, overflow);
}

Rect choice_row_bounds(const Rect& menu, float scroll, std::size_t row, float row_height, float border) {
  return {menu.x + border, menu.y + border - scroll + static_cast<float>(row) * row_height,
          std::max(0.0f, menu.width - 2.0f * border), row_height};
}

std::optional<std::size_t> choice_row_at(const Rect& menu, float scroll, std::size_t rows, float row_height,
                                         float border, Point p) {
  // The border belongs to no row, so a point on it gives none. The height test also guards the
  // division below.
  if (!menu.inset(border).contains(p) || row_height <= 0.0f) return std::nullopt;
  // Adding the scroll undoes the shift in choice_row_bounds. With menu.y 100, border 1, scroll 30,
  // rows 20 high and p.y 111, the offset is 40, so row 2.
  const float offset = p.y - (menu.y + border) + scroll;
  if (offset < 0.0f) return std::nullopt;
  const auto row = static_cast<std::size_t>(offset / row_height);
  if (row >= rows) return std::nullopt;
  return row;
}

LayoutBox layout_choice_field(const ChoiceListSettings& settings, const TextMeasure& measure,
                              const SizeLimits& limits) {
  float widest = 0.0f;
  // Only the options count: a longer placeholder, or a selected value outside them, does not widen
  // the field and meets the clip in draw_choice_field.
  for (const std::string& text : settings.texts) {
    widest = std::max(widest, measure.measure(text, settings.font, settings.text_size, settings.line_height).width);
  }
  const float handle = settings.handle_size * kBuiltinIconAdvanceEm;
  const Size intrinsic{widest + handle + settings.padding.horizontal(), choice_row_height(settings)};
  const Size size = resolve_size({settings.width, LengthRule::shrink()}, limits, intrinsic);
  return {{0.0f, 0.0f, size.width, size.height}, {}};
}

void draw_choice_field(const ChoiceListSettings& settings, const MenuFieldLook& look, Painter& painter,
                       const Rect& bounds) {
  painter.fill_quad({bounds, look.border, {}}, look.background);
  const Rect inner = bounds.inset(settings.padding);
  const float handle = settings.handle_size * kBuiltinIconAdvanceEm;
  const bool has_value = settings.selected_text.has_value();
  TextRecord value = field_text(settings, settings.selected_text.value_or(settings.placeholder),
                                has_value ? look.text_color : look.placeholder_color, {inner.x, inner.center().y});
  // The clip ends where the chevron's space begins, so long text cannot run under it. It spans the
  // field's full height, so padding does not cut tall glyphs.
  value.clip = Rect{inner.x, bounds.y, std::max(0.0f, inner.width - handle), bounds.height};
  painter.draw_text(value);
  // Anchored at its right end and drawn at handle_size, so it fills the width kept free above.
  TextRecord arrow = field_text(settings, kChevron, look.arrow_color, {inner.right(), inner.center().y});
  arrow.size = settings.handle_size;
  arrow.align_x = HorizontalAlignment::Right;
  painter.draw_text(arrow);
}

void draw_choice_menu(const ChoiceListSettings& settings, float scroll, const MenuListLook& look, Painter& painter,
                      const Rect& menu, const Cursor& cursor) {
  painter.fill_quad({menu, look.border, look.shadow}, look.background);
  const float row_height = choice_row_height(settings);
  const float border = look.border.width;
  // Worked out from the cursor on each draw rather than stored, which is why the menu asks for a
  // redraw when the mouse moves over it.
  const std::optional<std::size_t> hovered =
      cursor.position ? choice_row_at(menu, scroll, settings.texts.size(), row_height, border, *cursor.position)
                      : std::nullopt;
  // Set up after the menu's own quad, so the border and shadow are drawn whole while half-scrolled
  // rows are cut at the border's inner edge.
  ClipScope clip(painter, menu.inset(border));
  for (std::size_t i = 0; i < settings.texts.size(); ++i) {
    const Rect row = choice_row_bounds(menu, scroll, i, row_height, border);
    // Skips rows wholly outside the menu; partly visible ones go on to the clip.
    if (row.bottom() < menu.y || row.y > menu.bottom()) continue;
    // An empty optional equals no index, so without a hovered row nothing is lit.
    const bool lit = hovered == i;
    if (lit)
      painter.fill_quad({row, Border{Color::transparent(), 0.0f, look.border.radii}, {}}, look.hovered_row_background);
    const Rect inner = row.inset(settings.padding);
    TextRecord text = field_text(settings, settings.texts[i], lit ? look.hovered_row_text_color : look.row_text_color,
                                 {inner.x, inner.center().y});
    painter.draw_text(text);
  }
}

// Returns a change to add to the scroll, not yet clamped: delta.y 1 in lines with rows 20 high
// gives -20, while other units count as pixels.
float menu_scroll_step(const ScrollDelta& delta, float row_height) {
  // A positive delta scrolls up, towards the first row; one notch of the wheel is one row.
  return delta.unit == ScrollDelta::Unit::Lines ? -delta.y * row_height : -delta.y;
}

}  // namespace toolkit

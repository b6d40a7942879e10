/*
 * Keeps the state of a small hand-drawn window and logs what happens to it. Events arrive through
 * dispatch, and handle logs each one that has a text before passing it to the mouse, key or focus
 * code, which logs its outcomes in turn. Hit tests and drawing both take their rectangles from
 * demo_layout with the current size, so what is clicked matches what is shown. Changes reach the
 * screen through wants_frame_, which resize and dispatch set and draw clears.
 */
#include "tools/shell-demo/demo_program.h"

#include "tools/shell-demo/demo_layout.h"
#include "tools/shell-demo/event_text.h"

namespace shell_demo {
namespace {

using toolkit::Color;
using toolkit::Rect;

const Color background = Color::rgb8(24, 26, 30);
const Color field = Color::rgb8(44, 48, 56);
const Color accent = Color::rgb8(230, 140, 40);
const Color text_color = Color::rgb8(230, 230, 230);

void fill(toolkit::Painter& painter, const Rect& bounds, const Color& color, const Color& border = Color::transparent()) {
  toolkit::Quad quad;
  quad.bounds = bounds;
  quad.border = toolkit::Border::rounded(4);
  quad.border.color = border;
  // A transparent border also gets no width, so callers that pass no border colour draw a plain
  // rounded box.
  quad.border.width = border == Color::transparent() ? 0.0f : 1.0f;
  painter.fill_quad(quad, color);
}

void label(toolkit::Painter& painter, const std::string& text, const Rect& bounds, toolkit::HorizontalAlignment align) {
  toolkit::TextRecord record;
  record.content = text;
  record.size = 12;
  record.color = text_color;
  record.align_x = align;
  record.position = {align == toolkit::HorizontalAlignment::Center ? bounds.center().x : bounds.x + 6, bounds.center().y};
  record.clip = bounds;
  painter.draw_text(record);
}

// Removes the last UTF-8 character.
void erase_last_character(std::string& text) {
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((byte & 0xc0) != 0x80) return;
  }
}

}  // namespace

void DemoProgram::resize(toolkit::Size logical_size, float scale) {
  size_ = logical_size;
  char line[96];
  std::snprintf(line, sizeof(line), "resize %g %g scale %g", static_cast<double>(logical_size.width),
                static_cast<double>(logical_size.height), static_cast<double>(scale));
  write(line);
  wants_frame_ = true;
}

void DemoProgram::dispatch(std::span<const toolkit::Event> events) {
  for (const toolkit::Event& event : events) handle(event);
  // One request covers the whole batch, however many events it holds.
  wants_frame_ = true;
}

void DemoProgram::handle(const toolkit::Event& event) {
  const std::string text = event_text(event);
  // Events without a text leave the label on the previous one.
  if (!text.empty()) {
    write(text);
    last_event_ = text;
  }
  // Presses and releases are tested against this stored position, not one of their own, so a move
  // has to come before them.
  if (const auto* moved = std::get_if<toolkit::MouseMoved>(&event)) cursor_ = moved->position;
  if (const auto* press = std::get_if<toolkit::MousePressed>(&event)) pressed(press->button);
  if (const auto* release = std::get_if<toolkit::MouseReleased>(&event)) released(release->button);
  if (const auto* key = std::get_if<toolkit::KeyPressed>(&event)) key_pressed(*key);
  if (std::holds_alternative<toolkit::WindowUnfocused>(event)) set_input_focus(false);
}

void DemoProgram::pressed(toolkit::MouseButton button) {
  if (button != toolkit::MouseButton::Left) return;
  const DemoLayout layout = demo_layout(size_);
  // A left press anywhere outside the input takes its focus away. In a 300 by 200 window each
  // column is (300 - 30) / 2 = 135 wide, so the input spans x from 10 to 145 and the button from
  // 155 to 290.
  set_input_focus(layout.input.contains(cursor_));
  button_held_ = layout.button.contains(cursor_);
  dragging_ = layout.drag_area.contains(cursor_);
  if (dragging_) write("drag-start");
}

void DemoProgram::released(toolkit::MouseButton button) {
  if (button != toolkit::MouseButton::Left) return;
  // A click needs both the press and the release on the button; sliding off before letting go
  // cancels it. A drag, in contrast, ends wherever the release happens.
  if (button_held_ && demo_layout(size_).button.contains(cursor_)) write("button-clicked");
  if (dragging_) write("drag-end");
  button_held_ = false;
  dragging_ = false;
}

// Keys count only while the input has focus. Enter logs the text but keeps it, Escape just drops
// the focus, and Backspace logs the text even when nothing was left to erase.
void DemoProgram::key_pressed(const toolkit::KeyPressed& key) {
  if (!input_focused_) return;
  switch (key.key.named) {
    case toolkit::NamedKey::Escape: set_input_focus(false); return;
    case toolkit::NamedKey::Enter: write("input-submit \"" + input_text_ + "\""); return;
    case toolkit::NamedKey::Backspace: erase_last_character(input_text_); break;
    default:
      if (key.text.empty()) return;
      input_text_ += key.text;
  }
  write("input-text \"" + input_text_ + "\"");
}

void DemoProgram::set_input_focus(bool focused) {
  // Returning early here keeps the log to real changes, such as when a second press lands in an
  // input that is already focused.
  if (focused == input_focused_) return;
  input_focused_ = focused;
  write(focused ? "input-focused" : "input-unfocused");
}

void DemoProgram::draw(toolkit::Painter& painter) {
  const DemoLayout layout = demo_layout(size_);
  wants_frame_ = false;
  fill(painter, {0, 0, size_.width, size_.height}, background);
  fill(painter, layout.input, field, input_focused_ ? accent : Color::transparent());
  label(painter, input_text_.empty() ? "Type here" : input_text_, layout.input, toolkit::HorizontalAlignment::Left);
  fill(painter, layout.button, button_held_ ? accent : field);
  label(painter, "Press", layout.button, toolkit::HorizontalAlignment::Center);
  fill(painter, layout.drag_area, dragging_ ? accent : field);
  label(painter, "Drag from here", layout.drag_area, toolkit::HorizontalAlignment::Center);
  label(painter, last_event_, layout.last_event, toolkit::HorizontalAlignment::Left);
}

toolkit::CursorKind DemoProgram::cursor_kind() const {
  const DemoLayout layout = demo_layout(size_);
  // Tested first, so the grabbing cursor stays while a drag leaves its area.
  if (dragging_) return toolkit::CursorKind::Grabbing;
  if (layout.drag_area.contains(cursor_)) return toolkit::CursorKind::Grab;
  if (layout.button.contains(cursor_)) return toolkit::CursorKind::PointingHand;
  return toolkit::CursorKind::Default;
}

void DemoProgram::write(const std::string& line) {
  std::fprintf(log_, "%s\n", line.c_str());
  // Flushed per line, so that a process reading the log through a pipe sees each event at once
  // rather than when a buffer fills.
  std::fflush(log_);
}

}  // namespace shell_demo

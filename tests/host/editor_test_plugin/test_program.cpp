/*
 * Turns pointer and key events into host gestures on two parameters and paints the current values
 * as filled rectangles. A press in either area begins a gesture and keeps its parameter in held_;
 * the left release or the destructor ends it. Events and resizes ask for a frame, and draw clears
 * that request.
 */
#include "tests/host/editor_test_plugin/test_program.h"

#include <algorithm>
#include <variant>

namespace editor_test_plugin {
namespace {

void fill(toolkit::Painter& painter, const toolkit::Rect& bounds, const toolkit::Color& color) {
  toolkit::Quad quad;
  quad.bounds = bounds;
  painter.fill_quad(quad, color);
}

}  // namespace

TestProgram::~TestProgram() { end_held(); }

void TestProgram::resize(toolkit::Size logical_size, float) {
  size_ = logical_size;
  wants_frame_ = true;
}

void TestProgram::dispatch(std::span<const toolkit::Event> events) {
  for (const toolkit::Event& event : events) handle(event);
  wants_frame_ = true;
}

void TestProgram::handle(const toolkit::Event& event) {
  if (const auto* moved = std::get_if<toolkit::MouseMoved>(&event)) {
    cursor_ = moved->position;
    // Only the held gesture counts here, so a drag goes on setting the amount after the pointer
    // leaves the area.
    if (held_ && *held_ == framework::ParameterRef(amount_)) set_amount_at(cursor_.x);
  } else if (const auto* press = std::get_if<toolkit::MousePressed>(&event)) {
    if (press->button != toolkit::MouseButton::Left || held_) return;
    if (kButton.contains(cursor_)) {
      held_ = framework::ParameterRef(toggle_);
      host_.begin_gesture(toggle_);
      host_.set_normalized(toggle_, toggle_.value() ? 0.0f : 1.0f);
    } else if (kDragArea.contains(cursor_)) {
      held_ = framework::ParameterRef(amount_);
      host_.begin_gesture(amount_);
      set_amount_at(cursor_.x);
    }
  } else if (const auto* release = std::get_if<toolkit::MouseReleased>(&event)) {
    if (release->button == toolkit::MouseButton::Left) end_held();
  } else if (const auto* key = std::get_if<toolkit::KeyPressed>(&event)) {
    if (key->key == toolkit::LogicalKey::of(toolkit::NamedKey::Enter)) toggle_by_key();
  }
}

void TestProgram::toggle_by_key() {
  // Enter is ignored during a pointer gesture, so one gesture never begins inside another.
  if (held_) return;
  host_.begin_gesture(toggle_);
  host_.set_normalized(toggle_, toggle_.value() ? 0.0f : 1.0f);
  host_.end_gesture(toggle_);
}

void TestProgram::set_amount_at(float x) {
  // x = 120 gives (120 - 20) / 400 = 0.25; x = 500 gives 1.2, clamped to 1.
  host_.set_normalized(amount_, std::clamp((x - kDragArea.x) / kDragArea.width, 0.0f, 1.0f));
}

void TestProgram::end_held() {
  if (!held_) return;
  host_.end_gesture(*held_);
  // Once this is empty, a later release or the destructor ends nothing twice.
  held_.reset();
}

void TestProgram::draw(toolkit::Painter& painter) {
  wants_frame_ = false;
  fill(painter, {0, 0, size_.width, size_.height}, toolkit::Color::rgb8(24, 26, 30));
  fill(painter, kButton, toggle_.value() ? toolkit::Color::rgb8(230, 140, 40) : toolkit::Color::rgb8(60, 64, 72));
  fill(painter, kDragArea, toolkit::Color::rgb8(44, 48, 56));
  toolkit::Rect bar = kDragArea;
  bar.width *= amount_.normalized();
  fill(painter, bar, toolkit::Color::rgb8(90, 160, 230));
}

}  // namespace editor_test_plugin

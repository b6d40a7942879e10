#pragma once

// The editing rules of a one-line text input, as pure functions over UTF-8 text: a caret and a
// selection anchor (byte offsets on code point boundaries), caret motion, insertion over the selection,
// erasing, and the caret offset nearest a horizontal position.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace toolkit {

struct TextCursor {
  std::size_t caret = 0;
  std::size_t anchor = 0;  // equal to the caret when nothing is selected

  bool has_selection() const { return caret != anchor; }
  std::size_t start() const { return caret < anchor ? caret : anchor; }
  std::size_t end() const { return caret < anchor ? anchor : caret; }
  friend bool operator==(const TextCursor&, const TextCursor&) = default;
};

enum class CaretMotion { Left, Right, Home, End };

// The cursor moved into the text and onto code point boundaries (the text may have changed meanwhile).
TextCursor clamp_cursor(TextCursor cursor, std::string_view text);
// Moves the caret; `extend` keeps the anchor (Shift). Without it, Left and Right first collapse a
// selection to its start or end.
TextCursor move_caret(TextCursor cursor, std::string_view text, CaretMotion motion, bool extend);
TextCursor select_all(std::string_view text);
// The text with the selection (or nothing, at the caret) replaced by `insert`; the caret follows it.
std::string replace_selection(std::string_view text, TextCursor& cursor, std::string_view insert);
// Backspace and Delete: the selection, or the code point before or after the caret.
std::string erase_backward(std::string_view text, TextCursor& cursor);
std::string erase_forward(std::string_view text, TextCursor& cursor);
// What a key press types, without control characters.
std::string printable(std::string_view typed);
// The code point boundary whose x (the width of the text before it) is nearest `x`.
std::size_t offset_at(std::string_view text, float x, const std::function<float(std::string_view)>& width_of);

}  // namespace toolkit

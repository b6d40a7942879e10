/*
 * Edits UTF-8 text by byte offsets that are kept on code point boundaries. The public cursor
 * operations first clamp the incoming cursor, then step with previous_boundary and next_boundary.
 * The erasing and replacing functions return the new text and update the cursor in place, so a
 * caller must store both together.
 */
#include "toolkit/widgets/text_editing.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

// In UTF-8 the bytes after the first of a code point have the form 10xxxxxx.
bool continues_code_point(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t snap_back(std::string_view text, std::size_t offset) {
  // The end of the text is itself a boundary, and the loop stops there without reading past it.
  offset = std::min(offset, text.size());
  while (offset > 0 && offset < text.size() && continues_code_point(text[offset])) --offset;
  return offset;
}

std::size_t previous_boundary(std::string_view text, std::size_t offset) {
  if (offset == 0) return 0;
  --offset;
  while (offset > 0 && continues_code_point(text[offset])) --offset;
  return offset;
}

std::size_t next_boundary(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return text.size();
  ++offset;
  while (offset < text.size() && continues_code_point(text[offset])) ++offset;
  return offset;
}

std::string erase_range(std::string_view text, TextCursor& cursor, std::size_t from, std::size_t to) {
  std::string result(text.substr(0, from));
  result.append(text.substr(to));
  // The bounds arrive by value, so callers can pass the cursor's own start and end although it is
  // overwritten here.
  cursor = {from, from};
  return result;
}

}  // namespace

TextCursor clamp_cursor(TextCursor cursor, std::string_view text) {
  return {snap_back(text, cursor.caret), snap_back(text, cursor.anchor)};
}

TextCursor move_caret(TextCursor cursor, std::string_view text, CaretMotion motion, bool extend) {
  cursor = clamp_cursor(cursor, text);
  std::size_t caret = cursor.caret;
  switch (motion) {
    case CaretMotion::Left:
      // With a selection and no extend, the caret jumps to the selection's edge instead of moving
      // one code point further.
      caret = !extend && cursor.has_selection() ? cursor.start() : previous_boundary(text, caret);
      break;
    case CaretMotion::Right:
      caret = !extend && cursor.has_selection() ? cursor.end() : next_boundary(text, caret);
      break;
    case CaretMotion::Home:
      caret = 0;
      break;
    case CaretMotion::End:
      caret = text.size();
      break;
  }
  // Without extend the anchor joins the caret, which drops the selection.
  return {caret, extend ? cursor.anchor : caret};
}

TextCursor select_all(std::string_view text) { return {text.size(), 0}; }

std::string replace_selection(std::string_view text, TextCursor& cursor, std::string_view insert) {
  cursor = clamp_cursor(cursor, text);
  std::string result = erase_range(text, cursor, cursor.start(), cursor.end());
  // The erase left the caret at the gap: "hello" with bytes 1 to 3 selected and "a" inserted
  // becomes "halo", caret 2.
  result.insert(cursor.caret, insert);
  cursor.caret += insert.size();
  cursor.anchor = cursor.caret;
  return result;
}

std::string erase_backward(std::string_view text, TextCursor& cursor) {
  cursor = clamp_cursor(cursor, text);
  if (cursor.has_selection()) return erase_range(text, cursor, cursor.start(), cursor.end());
  // At the start of the text both bounds are 0 and nothing is erased.
  return erase_range(text, cursor, previous_boundary(text, cursor.caret), cursor.caret);
}

std::string erase_forward(std::string_view text, TextCursor& cursor) {
  cursor = clamp_cursor(cursor, text);
  if (cursor.has_selection()) return erase_range(text, cursor, cursor.start(), cursor.end());
  return erase_range(text, cursor, cursor.caret, next_boundary(text, cursor.caret));
}

std::string printable(std::string_view typed) {
  std::string result;
  for (const char c : typed) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are kept so multi-byte characters survive; the unsigned cast stops them
    // from comparing as negative where char is signed.
    if (byte >= 0x20 && byte != 0x7F) result.push_back(c);
  }
  return result;
}

std::size_t offset_at(std::string_view text, float x, const std::function<float(std::string_view)>& width_of) {
  std::size_t best = 0;
  float best_distance = std::abs(x);
  for (std::size_t offset = next_boundary(text, 0); offset <= text.size(); offset = next_boundary(text, offset)) {
    const float distance = std::abs(width_of(text.substr(0, offset)) - x);
    // A tie keeps the earlier boundary: with characters 10 wide, x 15 gives offset 1, not 2.
    if (distance < best_distance) {
      best = offset;
      best_distance = distance;
    }
    // next_boundary keeps returning the size at the end, so the loop condition alone would never
    // stop it.
    if (offset == text.size()) break;
  }
  return best;
}

}  // namespace toolkit

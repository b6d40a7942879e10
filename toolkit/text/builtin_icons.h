#pragma once
// Icons the toolkit draws itself as paths, in any font: a text holding one of these code points
// gets the drawn icon, never a glyph (Phosphor's glyph at U+E800 is an unrelated icon).

namespace toolkit {

// The drop-down arrow of pick lists: a downward chevron.
inline constexpr char32_t kDropDownIcon = U'\uE800';
// A built-in icon takes one em of advance, as an icon font's glyph does.
inline constexpr float kBuiltinIconAdvanceEm = 1.0f;

inline constexpr bool is_builtin_icon(char32_t c) { return c == kDropDownIcon; }

}  // namespace toolkit

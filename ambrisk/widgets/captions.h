#pragma once

// Small monospaced labels built while a view is built: section captions and modulation-source badges,
// "Geist Mono" Medium at the caption size, shrinking to their text.

#include <string>
#include <string_view>

#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "drevolt/params/matrix/mod_enums.h"
#include "toolkit/widgets/text_label.h"

namespace ambrisk {

// The text in upper case (ASCII letters; other bytes are kept).
std::string caption_text(std::string_view text);
// The two-letter code of a modulation source ("E1", "L2", "PL").
std::string_view mod_source_code(drevolt::ModSource source);

template <class Msg>
toolkit::TextLabel<Msg> mono_label(std::string text, Color color) {
  return toolkit::TextLabel<Msg>(std::move(text))
      .font(geist_mono(toolkit::FontWeight::Medium))
      .size(CAPTION_TEXT_SIZE)
      .line_height(TEXT_LINE_HEIGHT)
      .color(color)
      .width(toolkit::LengthRule::shrink())
      .height(toolkit::LengthRule::shrink());
}

// A section row's caption in TEXT: "Mod" reads "MOD".
template <class Msg>
toolkit::TextLabel<Msg> mono_caption(std::string_view text) {
  return mono_label<Msg>(caption_text(text), TEXT);
}

template <class Msg>
toolkit::TextLabel<Msg> mod_source_badge(drevolt::ModSource source, Color color) {
  return mono_label<Msg>(std::string(mod_source_code(source)), color);
}

}  // namespace ambrisk

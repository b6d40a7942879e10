#pragma once
// The look of the panels' pick lists: label-sized text, the section's accent on the field, `width` wide.
#include <utility>

#include "ambrisk/widgets/param_edits/param_edit.h"
#include "ambrisk/widgets/looks/menu_styles.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "toolkit/widgets/choice_list.h"

namespace ambrisk {

inline toolkit::ChoiceList<ParamEdit> panel_picklist(toolkit::ChoiceList<ParamEdit> list, float width,
                                                     toolkit::Color accent) {
  return std::move(list)
      .width(toolkit::LengthRule::fixed(width))
      .text_size(LABEL_TEXT_SIZE)
      .padding(toolkit::Padding::symmetric(4.0f, 8.0f))
      .handle_size(8.0f)
      .line_height(TEXT_LINE_HEIGHT)
      .field_style(control_style(accent))
      .menu_style(picklist_style);
}

}  // namespace ambrisk

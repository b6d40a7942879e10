/*
 * Builds a column with a pick list over a caption. The list holds indices rather than strings: one
 * callback turns an index into its text, the other into the edit that sets the parameter.
 */
#include "ambrisk/panels/model_picker.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "ambrisk/panels/option_param_edit.h"
#include "ambrisk/panels/panel_picklist.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/looks/ui_scale.h"
#include "toolkit/layout/stack.h"
#include "toolkit/widgets/choice_list.h"
#include "toolkit/widgets/text_label.h"

namespace ambrisk {

toolkit::Element<ParamEdit> model_picker(framework::EnumParameter& type, std::span<const std::string_view> texts,
                                         toolkit::Color accent) {
  std::vector<std::size_t> variants;
  for (std::size_t i = 0; i < texts.size(); ++i) variants.push_back(i);
  const std::int32_t value = type.value();
  // The sign is tested before the cast, because a negative value would become a huge index. With
  // three texts, 2 selects the third and 3 falls back to the first.
  const std::size_t selected =
      value >= 0 && static_cast<std::size_t>(value) < texts.size() ? static_cast<std::size_t>(value) : 0;
  // The pick callback keeps this pointer, and the text callback keeps a span that owns nothing, so
  // the parameter and the texts must outlive the element.
  framework::EnumParameter* parameter = &type;
  std::vector<toolkit::Element<ParamEdit>> column;
  column.push_back(panel_picklist(toolkit::ChoiceList<ParamEdit>(
                                      std::move(variants), std::optional<std::size_t>(selected),
                                      [texts](std::size_t i) { return std::string(texts[i]); },
                                      [parameter](std::size_t i) { return option_param_edit(*parameter, i); }),
                                  104.0f, accent));
  column.push_back(
      toolkit::TextLabel<ParamEdit>("Model").size(LABEL_TEXT_SIZE).line_height(TEXT_LINE_HEIGHT).color(TEXT_DIM));
  return toolkit::VStack<ParamEdit>(std::move(column)).spacing(ui_px_4()).align(toolkit::Alignment::Center);
}

}  // namespace ambrisk

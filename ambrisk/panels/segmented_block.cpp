/*
 * Wraps a segmented control in a padded frame whose size rules derive from the control's own. A
 * fixed width becomes shrink on the frame, while a filling one stays filling.
 */
#include "ambrisk/panels/segmented_block.h"

#include <string>
#include <utility>

#include "ambrisk/panels/panel_section.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "toolkit/layout/box_frame.h"

namespace ambrisk {

toolkit::Element<ParamEdit> segmented_block(SegmentedControl control) {
  // Read before the control is moved into the frame, as its state cannot be relied on afterwards.
  const toolkit::SizeRules rules = control.size_rule();
  return toolkit::BoxFrame<ParamEdit>(std::move(control))
      .padding({6.0f, 0.0f, 6.0f, 0.0f})
      .width(hugging(rules.width))
      .height(hugging(rules.height));
}

toolkit::Element<ParamEdit> text_segments(framework::ParameterRef parameter, const std::vector<std::string_view>& texts,
                                          float width) {
  SegmentedControl control(parameter);
  // Each text is copied into an option, in order, so the position is the option's place in the
  // control.
  for (std::string_view text : texts) control.options.emplace_back(std::string(text));
  control.width = toolkit::LengthRule::fixed(width);
  control.font = geist();
  control.accent = ACCENT;
  control.text_size = LABEL_TEXT_SIZE;
  return segmented_block(std::move(control));
}

}  // namespace ambrisk

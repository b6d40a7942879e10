#pragma once

// Titled sections: a 21-pixel header strip with an optional caption at its left end and an optional
// element at its right end, over a padded body. Pure builders, run at every view rebuild.

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "ambrisk/widgets/captions.h"
#include "ambrisk/widgets/looks/box_styles.h"
#include "ambrisk/widgets/looks/ui_scale.h"
#include "toolkit/layout/box_frame.h"
#include "toolkit/layout/spacer.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/color.h"

namespace ambrisk {

// The thin line under a section's header strip.
inline constexpr toolkit::Color SECTION_DIVIDER = toolkit::Color::rgb8(10, 11, 12);
inline constexpr float SECTION_TITLE_HEIGHT = 21.0f;

// A filling rule is kept; fixed and shrink rules become shrink, so the frame hugs its content.
inline toolkit::LengthRule hugging(toolkit::LengthRule rule) {
  return rule.fills() ? rule : toolkit::LengthRule::shrink();
}

template <class Msg>
toolkit::Element<Msg> section_title(toolkit::Element<Msg> header_row) {
  using toolkit::LengthRule;
  std::vector<toolkit::Element<Msg>> rows;
  rows.push_back(toolkit::BoxFrame<Msg>(std::move(header_row))
                     .width(LengthRule::fill())
                     .height(LengthRule::fixed(SECTION_TITLE_HEIGHT))
                     .padding({0.0f, 10.0f, 0.0f, 10.0f})
                     .align_y(toolkit::Alignment::Center)
                     .style(section_style));
  rows.push_back(toolkit::BoxFrame<Msg>(toolkit::Spacer<Msg>({LengthRule::shrink(), LengthRule::shrink()}))
                     .width(LengthRule::fill())
                     .height(LengthRule::fixed(1.0f))
                     .style(fill_box_style(SECTION_DIVIDER)));
  return toolkit::VStack<Msg>(std::move(rows)).spacing(0.0f);
}

template <class Msg>
toolkit::BoxFrame<Msg> panel_section(std::optional<std::string_view> title,
                                     std::optional<toolkit::Element<Msg>> trailing, toolkit::Element<Msg> content) {
  const toolkit::SizeRules content_rules = content.widget().size_rule();
  const toolkit::LengthRule width = hugging(content_rules.width);
  const toolkit::LengthRule height = hugging(content_rules.height);
  toolkit::Element<Msg> body = toolkit::BoxFrame<Msg>(std::move(content))
                                   .padding(toolkit::Padding::all(ui_px_8()))
                                   .width(width)
                                   .height(height);
  if (title || trailing) {
    std::vector<toolkit::Element<Msg>> header;
    if (title) header.push_back(mono_caption<Msg>(*title));
    header.push_back(toolkit::Spacer<Msg>::horizontal());
    if (trailing) header.push_back(std::move(*trailing));
    std::vector<toolkit::Element<Msg>> column;
    column.push_back(section_title<Msg>(
        toolkit::HStack<Msg>(std::move(header)).spacing(ui_px_6()).align(toolkit::Alignment::Center)));
    column.push_back(std::move(body));
    body = toolkit::VStack<Msg>(std::move(column)).spacing(0.0f).width(width).height(height);
  }
  return toolkit::BoxFrame<Msg>(std::move(body)).width(width).height(height).style(section_header_style);
}

// The organ page's panels: the content given as a column, the trailing element as a frame.
template <class Msg>
toolkit::BoxFrame<Msg> titled_panel(std::optional<std::string_view> title, std::optional<toolkit::BoxFrame<Msg>> trailing,
                                    toolkit::VStack<Msg> content) {
  std::optional<toolkit::Element<Msg>> trailing_element;
  if (trailing) trailing_element.emplace(std::move(*trailing));
  return panel_section<Msg>(title, std::move(trailing_element), toolkit::Element<Msg>(std::move(content)));
}

// The preset browser's sections.
template <class Msg>
toolkit::BoxFrame<Msg> caption_row(std::optional<std::string_view> title, std::optional<toolkit::Element<Msg>> trailing,
                                   toolkit::Element<Msg> content) {
  return panel_section<Msg>(title, std::move(trailing), std::move(content));
}

}  // namespace ambrisk

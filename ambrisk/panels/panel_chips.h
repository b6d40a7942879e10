/*
 * Builds two styled blocks from nested box frames, as templates so that they fit a view of any
 * message type. Neither emits a message of its own.
 */
#pragma once

// Small blocks of the modulation strip: a colour bar (a source's colour over a darker edge) and a card
// holding a line of text.

#include <string>
#include <utility>
#include <vector>

#include "ambrisk/widgets/looks/box_styles.h"
#include "ambrisk/widgets/looks/mix_color.h"
#include "ambrisk/widgets/looks/palette.h"
#include "toolkit/layout/box_frame.h"
#include "toolkit/layout/spacer.h"
#include "toolkit/layout/stack.h"
#include "toolkit/widgets/text_label.h"

namespace ambrisk {

// Layers two boxes: an inner one in the full colour and an outer frame in the colour mixed half
// and half with black. The width is fixed by the caller, while the height fills, so the parent
// must give the bar its height.
template <class Msg>
toolkit::Element<Msg> color_bar(toolkit::Color color, float width) {
  using toolkit::LengthRule;
  std::vector<toolkit::Element<Msg>> fill;
  // The spacer adds no size of its own; the frame's fill rules stretch the coloured area.
  fill.push_back(toolkit::BoxFrame<Msg>(toolkit::Spacer<Msg>({LengthRule::shrink(), LengthRule::shrink()}))
                     .width(LengthRule::fill())
                     .height(LengthRule::fill_portion(1000))
                     .style(fill_box_style(color)));
  toolkit::VStack<Msg> column =
      toolkit::VStack<Msg>(std::move(fill)).spacing(0.0f).width(LengthRule::fixed(width)).height(LengthRule::fill());
  return toolkit::BoxFrame<Msg>(std::move(column))
      .width(LengthRule::fixed(width))
      .height(LengthRule::fill())
      .style(fill_box_style(mix_color(color, BLACK, 0.5f)));
}

template <class Msg>
toolkit::Element<Msg> text_card(std::string text) {
  return toolkit::BoxFrame<Msg>(
             toolkit::TextLabel<Msg>(std::move(text)).size(11.0f).line_height(1.3f).color(TEXT))
      .padding({4.0f, 8.0f, 4.0f, 8.0f})
      .style(card_style);
}

}  // namespace ambrisk

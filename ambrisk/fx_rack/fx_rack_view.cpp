// The parts of the rack's page body that carry only the rack's own messages: the rows area with its
// caption and drag ghost, the "Mix" heading, and the selected effect's header toggle.

#include <algorithm>
#include <vector>

#include "ambrisk/fx_rack/fx_rack.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/toggles/power_toggle.h"
#include "toolkit/layout/layer_stack.h"
#include "toolkit/layout/pinned_box.h"
#include "toolkit/layout/spacer.h"
#include "toolkit/widgets/pointer_area.h"
#include "toolkit/widgets/text_label.h"

namespace ambrisk {

namespace {

using Element = toolkit::Element<FxRackMessage>;
using toolkit::LengthRule;

constexpr float kRowSpacing = 3.0f;
constexpr float kCaptionSize = 11.0f;
constexpr float kMixHeadingWidth = 68.0f;
// Half a row: the ghost's centre sits on the pointer.
constexpr float kGhostHalfHeight = 15.0f;

toolkit::TextLabel<FxRackMessage> caption(const char* text, toolkit::Color colour) {
  return toolkit::TextLabel<FxRackMessage>(text).size(kCaptionSize).line_height(TEXT_LINE_HEIGHT).color(colour);
}

// The x is dropped because the ghost follows the pointer only up and down.
FxRackMessage drag_moved_message(toolkit::Point local) { return rack_message::DragMoved{local.y}; }

}  // namespace

Element mix_heading() { return caption("Mix", TEXT_DIM).width(LengthRule::fixed(kMixHeadingWidth)); }

// Reads the order from the parameters on each call and keeps no copy of it, so a reorder shows up
// once its changes have been applied and the view is built again.
Element FxRack::chain_rows(drevolt::FxParams& fx) const {
  const drevolt::FxOrder order = fx.effect_order();
  std::vector<Element> rows;
  for (std::size_t position = 0; position < order.size(); ++position) {
    rows.push_back(slot_row(position, static_cast<std::uint8_t>(order[position]), fx));
  }
  // Takes the height the rows leave over, which keeps the caption at the bottom.
  rows.push_back(toolkit::Spacer<FxRackMessage>::vertical());
  rows.push_back(caption("Drag a grip to reorder", TEXT_FAINT));
  std::vector<Element> layers;
  layers.push_back(toolkit::VStack<FxRackMessage>(std::move(rows))
                       .spacing(kRowSpacing)
                       .width(LengthRule::fill())
                       .height(LengthRule::fill()));
  // The ghost is a layer of its own, so it takes no room among the rows, and the gap stays where
  // the dragged row was.
  if (dragged != kNoEffect) {
    // At drag_y 100 the ghost's top is at 85; at drag_y 10 it is held at 0 so that it does not
    // rise out of the area.
    const toolkit::Point at{0.0f, std::max(drag_y - kGhostHalfHeight, 0.0f)};
    layers.push_back(toolkit::PinnedBox<FxRackMessage>(drag_ghost(dragged, fx), at));
  }
  // Moves are published whether or not a drag runs, so drag_y is already current when a grip is
  // pressed and the ghost first appears.
  return toolkit::PointerArea<FxRackMessage>(
             toolkit::LayerStack<FxRackMessage>(std::move(layers)).width(LengthRule::fill()).height(LengthRule::fill()))
      .on_move(drag_moved_message);
}

Element FxRack::selected_toggle(drevolt::FxParams& fx) const {
  // Bound to the same parameter as the toggle in the effect's row, so both show one state. The
  // selected value must be 0..7, as effect_switch requires.
  PowerToggle<FxRackMessage> toggle(effect_switch(fx, selected).on, accent);
  toggle.compact = true;
  return toggle;
}

}  // namespace ambrisk

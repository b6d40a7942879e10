/*
 * Applies the rack's messages to its interaction state and returns what the editor has to do with
 * the parameters. Selection, hover and pointer moves change only fields, and a control's edit is
 * passed on as it is. A reorder starts with StartDrag, hover messages then keep the position under
 * the pointer, and Drop combines the two into a list of order changes.
 */
#include <algorithm>

#include "ambrisk/fx_rack/fx_rack.h"
#include "drevolt/params/fx/fx_order_params.h"
#include "toolkit/overloaded.h"

namespace ambrisk {

namespace {

using toolkit::Overloaded;

// The order with the effect at `from` taken out and put back in at `to` of the shortened list: moved
// down it lands after the effect that was at `to`, moved up before it.
drevolt::FxOrder moved(drevolt::FxOrder order, std::size_t from, std::size_t to) {
  const auto first = order.begin();
  if (from < to) {
    // Turns the entries from..to left by one: with from 1 and to 3, A B C D E becomes A C D B E.
    std::rotate(first + from, first + from + 1, first + to + 1);
  } else {
    // Turns the entries to..from right by one: with from 3 and to 1, A B C D E becomes A D B C E.
    std::rotate(first + to, first + from, first + from + 1);
  }
  return order;
}

}  // namespace

std::optional<MeterPair> rotary_meter_pair(std::span<const std::atomic<float>> cells) {
  if (cells.size() < 2) return std::nullopt;
  // Each load is atomic by itself but nothing ties the two together, so the pair may mix values
  // from two updates.
  return MeterPair{cells[0].load(std::memory_order_relaxed), cells[1].load(std::memory_order_relaxed)};
}

RackOutcome FxRack::update(const FxRackMessage& message, drevolt::FxParams& fx) {
  return std::visit(Overloaded{
                        [](const ParamEdit& edit) -> RackOutcome { return rack_outcome::ApplyEdit{edit}; },
                        [&](const rack_message::Select& select) -> RackOutcome {
                          selected = select.effect;
                          return rack_outcome::Nothing{};
                        },
                        [&](const rack_message::StartDrag& start) -> RackOutcome {
                          selected = start.effect;
                          dragged = start.effect;
                          return rack_outcome::Nothing{};
                        },
                        [&](const rack_message::DragMoved& move) -> RackOutcome {
                          drag_y = move.y;
                          return rack_outcome::Nothing{};
                        },
                        [&](const rack_message::HoverSlot& hover) -> RackOutcome {
                          hovered_slot = hover.position;
                          return rack_outcome::Nothing{};
                        },
                        // A late exit of one row must not clear the entry of the row the pointer moved to.
                        [&](const rack_message::UnhoverSlot& unhover) -> RackOutcome {
                          // An empty hovered_slot equals no position. If row 3 is entered before
                          // the exit of row 2 arrives, the 3 stays.
                          if (hovered_slot == unhover.position) hovered_slot.reset();
                          return rack_outcome::Nothing{};
                        },
                        [&](const rack_message::Drop&) { return drop(fx); },
                    },
                    message);
}

RackOutcome FxRack::drop(drevolt::FxParams& fx) {
  // Clearing the drag before the checks below makes every Drop end it, even one that moves
  // nothing.
  const std::uint8_t effect = std::exchange(dragged, kNoEffect);
  if (effect == kNoEffect || !hovered_slot) return rack_outcome::Nothing{};
  const drevolt::FxOrder order = fx.effect_order();
  const auto found = std::find(order.begin(), order.end(), static_cast<drevolt::FxKind>(effect));
  if (found == order.end()) return rack_outcome::Nothing{};
  const std::size_t from = static_cast<std::size_t>(found - order.begin());
  const std::uint64_t to = *hovered_slot;
  // A release over the effect's own gap gives to == from and changes nothing; the size check keeps
  // the iterators in moved within the order.
  if (to == from || to >= order.size()) return rack_outcome::Nothing{};
  const auto changes = drevolt::fx_order_param_changes(fx, moved(order, from, static_cast<std::size_t>(to)));
  return rack_outcome::ApplyChanges{{changes.begin(), changes.end()}};
}

}  // namespace ambrisk

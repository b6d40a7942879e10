/*
 * Turns a left-button release into the rack's Drop message, by handing an event filter and an
 * identity mapping to a subscription.
 */
#include "ambrisk/fx_rack/fx_rack_release.h"

#include <variant>

namespace ambrisk {

namespace {

FxRackMessage same_message(FxRackMessage message) { return message; }

}  // namespace

std::optional<FxRackMessage> fx_rack_release_filter(const toolkit::Event& event, toolkit::EventStatus) {
  const auto* released = std::get_if<toolkit::MouseReleased>(&event);
  // For every other kind of event get_if gives null, so the button is read only from a release.
  if (released != nullptr && released->button == toolkit::MouseButton::Left) return rack_message::Drop{};
  return std::nullopt;
}

toolkit::Subscription<FxRackMessage> fx_rack_release_source() {
  return toolkit::Subscription<FxRackMessage>::events<FxRackMessage>(fx_rack_release_filter, same_message);
}

}  // namespace ambrisk

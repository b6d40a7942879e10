#pragma once

// The rack's always-present event source: every left-button release anywhere in the window, whether a
// widget took it or not, ends a reorder drag. It runs after the widgets have handled the release, so
// the row under the pointer has already said where the drop lands.

#include <optional>

#include "ambrisk/fx_rack/fx_rack_message.h"
#include "toolkit/input/events.h"
#include "toolkit/runtime/event_shell.h"
#include "toolkit/runtime/subscription.h"

namespace ambrisk {

// Drop for a release of the left button, whatever the status; nothing for every other event.
std::optional<FxRackMessage> fx_rack_release_filter(const toolkit::Event& event, toolkit::EventStatus status);

toolkit::Subscription<FxRackMessage> fx_rack_release_source();

}  // namespace ambrisk

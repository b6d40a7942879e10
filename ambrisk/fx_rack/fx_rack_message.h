#pragma once

// FxRackMessage: what the rack's rows, its rows area and the left-release source ask of the rack.
// Plain values, copied member-wise wherever a pointer area publishes them.

#include <cstdint>
#include <variant>

#include "ambrisk/widgets/param_edits/param_edit.h"

namespace ambrisk {

namespace rack_message {

// A press on a row: show that effect's section. `effect` is an FxKind value.
struct Select {
  std::uint8_t effect;
  friend bool operator==(const Select&, const Select&) = default;
};
// A press on a row's grip: the effect's reorder drag starts (and the effect is selected).
struct StartDrag {
  std::uint8_t effect;
  friend bool operator==(const StartDrag&, const StartDrag&) = default;
};
// The pointer moved inside the rows area; y from the area's top.
struct DragMoved {
  float y;
  friend bool operator==(const DragMoved&, const DragMoved&) = default;
};
// The pointer entered the row at chain position `position` (0..7).
struct HoverSlot {
  std::uint64_t position;
  friend bool operator==(const HoverSlot&, const HoverSlot&) = default;
};
// The pointer left the row at chain position `position`.
struct UnhoverSlot {
  std::uint64_t position;
  friend bool operator==(const UnhoverSlot&, const UnhoverSlot&) = default;
};
// The left button went up somewhere in the window: a running drag ends here.
struct Drop {
  friend bool operator==(const Drop&, const Drop&) = default;
};

}  // namespace rack_message

// The ParamEdit alternative carries the edits of the rows' power toggles and Mix knobs.
using FxRackMessage = std::variant<ParamEdit, rack_message::Select, rack_message::StartDrag, rack_message::DragMoved,
                                   rack_message::HoverSlot, rack_message::UnhoverSlot, rack_message::Drop>;

}  // namespace ambrisk

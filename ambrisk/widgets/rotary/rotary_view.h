#pragma once

// RotaryView: the rotary speaker seen from above: the rotor on the left, two microphones mirrored above
// and below the axis to its right. Their distance from the rotor is "Rotary Distance", the angle
// between them "Rotary Spread"; dragging either microphone edits both. The pixel mapping of the scene
// is frozen from the press to the release, since the scene's extent follows the distance being edited.
// Given the rotors' phases, a horn and a drum pointer turn with the sound. Without a distance parameter
// the view only displays. Window thread.

#include <array>
#include <optional>

#include "ambrisk/widgets/curves/point_handles.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/param_edits/param_edit.h"
#include "framework/params/float_parameter.h"
#include "toolkit/runtime/widget.h"

namespace ambrisk {

// The mapping of scene units (the distance's metres) to pixels.
struct RotaryScene {
  float cx = 0.0f;
  float cy = 0.0f;
  float k = 1.0f;   // pixels per unit
  float vy = 0.0f;  // half-height of the scene, in units

  friend bool operator==(const RotaryScene&, const RotaryScene&) = default;
};

// Where the microphones stand: distance clamped to 0.4..2 units, spread to 0..180 degrees.
struct RotaryPlacement {
  float distance = 1.0f;
  float spread_deg = 90.0f;
};

struct RotorPhases {
  float horn = 0.0f;  // cycles
  float drum = 0.0f;
};

struct RotaryViewState {
  PointHandleState handles;
  bool frozen = false;
  RotaryScene scene;
};

// The scene that centres the rotor and the microphones in the bounds.
RotaryScene rotary_scene(const RotaryPlacement& placement, const toolkit::Rect& bounds);
// Microphone 0 below the axis, microphone 1 above it.
std::array<toolkit::Point, 2> rotary_microphones(const RotaryPlacement& placement, const RotaryScene& scene);
// The placement a microphone dragged to `p` gives, in the scene: any distance, spread clamped to 0..180.
RotaryPlacement rotary_placement_at(toolkit::Point p, const RotaryScene& scene);

class RotaryView final : public toolkit::Widget<ParamEdit> {
 public:
  // The parameters outlive the view; a null distance makes it display only.
  RotaryView(framework::FloatParameter* distance_parameter, framework::FloatParameter& spread_parameter,
             RotaryPlacement placement)
      : distance_param(distance_parameter), spread_param(spread_parameter), placement(placement) {}

  framework::FloatParameter* distance_param;
  framework::FloatParameter& spread_param;
  toolkit::Color colour = ACCENT;
  toolkit::SizeRules rules{toolkit::LengthRule::fill(), toolkit::LengthRule::fill()};
  RotaryPlacement placement;
  std::optional<RotorPhases> phases;

  toolkit::SizeRules size_rule() const override { return rules; }
  toolkit::LayoutBox layout(toolkit::StateTree& node, const toolkit::LayoutContext& context,
                            const toolkit::SizeLimits& limits) override;
  void draw(toolkit::StateTree& node, toolkit::Painter& painter, const toolkit::DrawContext& context,
            const toolkit::LayoutBox& box, const toolkit::Cursor& cursor) const override;
  toolkit::StateTag state_tag() const override { return toolkit::state_tag_of<RotaryViewState>(); }
  toolkit::StateBox init_state() const override { return toolkit::StateBox::make<RotaryViewState>(); }
  void handle_event(toolkit::StateTree& node, const toolkit::Event& event, const toolkit::LayoutBox& box,
                    const toolkit::Cursor& cursor, toolkit::EventShell<ParamEdit>& shell) override;
  toolkit::CursorKind cursor_kind(const toolkit::StateTree& node, const toolkit::LayoutBox& box,
                                  const toolkit::Cursor& cursor) const override;

  // The scene in use: the frozen one during a drag, else the one the bounds give.
  RotaryScene scene(const RotaryViewState& state, const toolkit::Rect& bounds) const;
};

}  // namespace ambrisk

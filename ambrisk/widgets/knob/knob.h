#pragma once

// Knob: the rotary control. A 270-degree value arc around a shaded face with a pointer, an optional
// label under it that gives way to the value text while hovered or dragged, and optional modulation
// overlays on a ring band (the range the routes cover, the live value) whose amount a drag on the band
// edits. Vertical drags, the wheel, and a double click or Ctrl-click (reset to the default) edit the
// parameter; every change leaves as ParamEdit messages.
//
// Built on a float parameter it is the plain knob (the FX rack builds it 24 wide without a label); on a
// sync-division enum parameter it is the division knob, whose edits follow the division rule. Views fill
// the fields directly. Window thread.

#include <optional>
#include <string>
#include <vector>

#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/param_edits/param_edit.h"
#include "toolkit/input/click.h"
#include "toolkit/paint/shape_cache.h"
#include "toolkit/runtime/widget.h"

namespace ambrisk {

struct KnobModRange {
  std::vector<toolkit::Color> route_colours;
  float low = 0.0f;  // normalized ends, in either order
  float high = 0.0f;
};

class Knob final : public toolkit::Widget<ParamEdit> {
 public:
  explicit Knob(framework::FloatParameter& parameter) : param(parameter) {}
  explicit Knob(framework::EnumParameter& sync_division) : param(sync_division) {}

  framework::ParameterRef param;
  toolkit::Color colour = ACCENT;
  float diameter = 36.0f;
  float text_size = 11.0f;
  std::optional<std::string> label;
  // Without a font the label is not drawn; its space stays reserved.
  std::optional<toolkit::Font> label_font;
  bool bipolar = false;
  bool disabled = false;
  std::optional<KnobModRange> mod_range;
  std::optional<float> mod_value;  // drawn only with mod_range
  // A modulation amount edited by dragging on the ring band; only with mod_range.
  framework::FloatParameter* ring_param = nullptr;

  // Everything the cached face depends on.
  struct FaceKey {
    toolkit::Color colour;
    float value = 0.0f;
    bool active = false;
    bool dragging = false;
    bool disabled = false;
    bool bipolar = false;
    toolkit::Rect bounds;

    friend bool operator==(const FaceKey&, const FaceKey&) = default;
  };

  // An open gesture: Begin went to `parameter`, and its Sets and its End go there too.
  struct Drag {
    toolkit::Point last;
    float value = 0.0f;  // normalized
    framework::ParameterRef parameter;
  };

  struct State {
    std::optional<Drag> ring_drag;
    std::optional<Drag> value_drag;
    std::optional<toolkit::Click> last_click;
    toolkit::ShapeCache<FaceKey> face_cache;
    toolkit::Modifiers modifiers;
    float wheel_accumulator = 0.0f;
    bool ring_hovered = false;
    bool hovered = false;
  };

  toolkit::SizeRules size_rule() const override;
  toolkit::LayoutBox layout(toolkit::StateTree& node, const toolkit::LayoutContext& context,
                            const toolkit::SizeLimits& limits) override;
  void draw(toolkit::StateTree& node, toolkit::Painter& painter, const toolkit::DrawContext& context,
            const toolkit::LayoutBox& box, const toolkit::Cursor& cursor) const override;
  toolkit::StateTag state_tag() const override { return toolkit::state_tag_of<State>(); }
  toolkit::StateBox init_state() const override { return toolkit::StateBox::make<State>(); }
  // Facts: "Knob", the label (empty without one), the colour.
  void run_operation(toolkit::StateTree& node, const toolkit::LayoutBox& box, toolkit::Operation& operation) override;
  void handle_event(toolkit::StateTree& node, const toolkit::Event& event, const toolkit::LayoutBox& box,
                    const toolkit::Cursor& cursor, toolkit::EventShell<ParamEdit>& shell) override;
  toolkit::CursorKind cursor_kind(const toolkit::StateTree& node, const toolkit::LayoutBox& box,
                                  const toolkit::Cursor& cursor) const override;

  toolkit::Size size() const;
  bool has_ring() const { return ring_param != nullptr && mod_range.has_value(); }
};

// Whether a press at the cursor lands on the ring band of an enabled knob with a ring parameter.
bool knob_ring_hit(const Knob& knob, const toolkit::Rect& bounds, const toolkit::Cursor& cursor);

}  // namespace ambrisk

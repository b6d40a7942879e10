#pragma once

// FilterResponseView: the FX filter's magnitude in its current mode on a 20 Hz..20 kHz, +12..-48 dB
// plot, with the cutoff line and, given a cutoff parameter, one handle at the cutoff: its x drags the
// cutoff, its vertical motion the resonance (160 px for the whole range, up raises). The handle stays
// on the widget even where the response at the cutoff lies off the plot (a notch, a resonant peak).
// Without a cutoff parameter the view only displays. Window thread.

#include <optional>

#include "ambrisk/widgets/curves/point_handles.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/param_edits/param_edit.h"
#include "drevolt/params/fx/fx_enums.h"
#include "framework/params/float_parameter.h"
#include "toolkit/runtime/widget.h"

namespace ambrisk {

struct FilterResponseState {
  PointHandleState handles;
  float press_y = 0.0f;
  float press_resonance = 0.0f;  // normalized, at the press
};

// What the view shows, taken by the panel from the filter's current values.
struct FilterCurve {
  float cutoff_hz = 1000.0f;
  float resonance = 0.0f;  // 0..1
  drevolt::FxFilterMode mode = drevolt::FxFilterMode::Lowpass;
};

class FilterResponseView final : public toolkit::Widget<ParamEdit> {
 public:
  // The parameters outlive the view; a null cutoff makes it display only.
  FilterResponseView(framework::FloatParameter* cutoff_parameter, framework::FloatParameter& resonance_parameter,
                     FilterCurve curve)
      : cutoff_param(cutoff_parameter), resonance_param(resonance_parameter), curve(curve) {}

  toolkit::SizeRules rules{toolkit::LengthRule::fill(), toolkit::LengthRule::fill()};
  framework::FloatParameter* cutoff_param;
  framework::FloatParameter& resonance_param;
  toolkit::Color colour = ACCENT;
  FilterCurve curve;

  toolkit::SizeRules size_rule() const override { return rules; }
  toolkit::LayoutBox layout(toolkit::StateTree& node, const toolkit::LayoutContext& context,
                            const toolkit::SizeLimits& limits) override;
  void draw(toolkit::StateTree& node, toolkit::Painter& painter, const toolkit::DrawContext& context,
            const toolkit::LayoutBox& box, const toolkit::Cursor& cursor) const override;
  toolkit::StateTag state_tag() const override { return toolkit::state_tag_of<FilterResponseState>(); }
  toolkit::StateBox init_state() const override { return toolkit::StateBox::make<FilterResponseState>(); }
  void handle_event(toolkit::StateTree& node, const toolkit::Event& event, const toolkit::LayoutBox& box,
                    const toolkit::Cursor& cursor, toolkit::EventShell<ParamEdit>& shell) override;
  toolkit::CursorKind cursor_kind(const toolkit::StateTree& node, const toolkit::LayoutBox& box,
                                  const toolkit::Cursor& cursor) const override;

  // Where the handle is drawn and hit: at the cutoff, at the response there, kept inside the bounds by
  // the radius of the dot the state shows.
  toolkit::Point handle_point(const PointHandleState& state, const toolkit::Rect& bounds) const;
};

// The filter's quality for a resonance 0..1: 0.5 .. 20.
float filter_q(float resonance);

}  // namespace ambrisk

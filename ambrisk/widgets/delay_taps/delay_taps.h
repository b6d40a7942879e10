#pragma once

// DelayTaps: the delay effect's picture. The dry tap and the train of echoes its time and feedback give,
// on a 48 dB scale, turning blue sooner the narrower the loop filter; below them the loop filter's
// response after one and after three passes. The echo point (absent under tempo sync) drags time and
// feedback at once; the two loop points drag the low cut and the high cut. A press records which handle
// it took, so its drag and its release stay on that handle even when sync, switched on mid-drag,
// renumbers the handles; a drag whose handle vanished ends there. Window thread.

#include <optional>
#include <span>
#include <vector>

#include "ambrisk/widgets/curves/point_handles.h"
#include "ambrisk/widgets/delay_taps/delay_taps_geometry.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/param_edits/param_edit.h"
#include "framework/params/float_parameter.h"
#include "toolkit/runtime/widget.h"

namespace ambrisk {

// The parameters the echo point edits; both non-null and outliving the view.
struct DelayEchoParams {
  framework::FloatParameter* time = nullptr;  // seconds
  framework::FloatParameter* feedback = nullptr;
};

// The loop filter's cut-offs in Hz; both non-null and outliving the view.
struct DelayLoopFilterParams {
  framework::FloatParameter* low_cut = nullptr;
  framework::FloatParameter* high_cut = nullptr;
};

struct DelayTapsState {
  PointHandleState handles;
  // What the open drag's press took; handle indices change with the handles present.
  std::optional<DelayTapHandle> dragged;
};

class DelayTaps final : public toolkit::Widget<ParamEdit> {
 public:
  toolkit::LengthRule width = toolkit::LengthRule::fill();
  toolkit::LengthRule height = toolkit::LengthRule::fill();
  // Present only while the delay is not tempo-synced: enables the echo point.
  std::optional<DelayEchoParams> echo_params;
  // Enables the filter area and the two loop points.
  std::optional<DelayLoopFilterParams> loop_filter_params;
  toolkit::Color color = ACCENT;
  float delay_time = 0.3f;  // seconds shown: the synced time under sync, else the (modulated) time
  float feedback = 0.0f;    // shown, after modulation

  toolkit::SizeRules size_rule() const override { return {width, height}; }
  toolkit::LayoutBox layout(toolkit::StateTree& node, const toolkit::LayoutContext& context,
                            const toolkit::SizeLimits& limits) override;
  void draw(toolkit::StateTree& node, toolkit::Painter& painter, const toolkit::DrawContext& context,
            const toolkit::LayoutBox& box, const toolkit::Cursor& cursor) const override;
  toolkit::StateTag state_tag() const override { return toolkit::state_tag_of<DelayTapsState>(); }
  toolkit::StateBox init_state() const override { return toolkit::StateBox::make<DelayTapsState>(); }
  void handle_event(toolkit::StateTree& node, const toolkit::Event& event, const toolkit::LayoutBox& box,
                    const toolkit::Cursor& cursor, toolkit::EventShell<ParamEdit>& shell) override;
  toolkit::CursorKind cursor_kind(const toolkit::StateTree& node, const toolkit::LayoutBox& box,
                                  const toolkit::Cursor& cursor) const override;

  // The handles present, in handle order.
  std::span<const DelayTapHandle> handles() const;
  // The parameters a handle edits: time then feedback, or its cut-off. Empty for a handle not present.
  std::vector<framework::ParameterRef> handle_params(DelayTapHandle handle) const;
  DelayTapsLayout taps_layout(const toolkit::Rect& bounds) const;
  // Where each present handle sits, in handle order.
  std::vector<toolkit::Point> handle_points(const DelayTapsLayout& layout) const;
  // The loop filter the cut-off parameters give, at the displays' 48000 Hz.
  drevolt::LoopFilterCoefficients loop_coefficients() const;
};

// The handle drawn active: the dragged one during a drag, else the hovered one.
std::optional<DelayTapHandle> active_delay_tap_handle(const DelayTapsState& state,
                                                      std::span<const DelayTapHandle> handles);

}  // namespace ambrisk

#pragma once

// ReverbEcho: the reverb effect's picture. The engine's own reverb rings out an impulse for 2 s and
// the envelope of its left and right outputs is drawn as mirrored bars about a centre line, 54 dB
// below the tail's peak, with a time grid and the pre-delay marker. Given the pre-delay parameter, a
// handle on the marker drags it. The tail is computed again only when the settings change by a step
// the picture can show. Window thread.

#include <optional>

#include "ambrisk/widgets/curves/point_handles.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/param_edits/param_edit.h"
#include "ambrisk/widgets/reverb_echo/reverb_tail.h"
#include "framework/params/float_parameter.h"
#include "toolkit/paint/call_cache.h"
#include "toolkit/runtime/widget.h"

namespace ambrisk {

struct ReverbEchoState {
  PointHandleState handles;  // the one handle is index 0
  ReverbTailCache tail_cache;
};

class ReverbEcho final : public toolkit::Widget<ParamEdit> {
 public:
  toolkit::LengthRule width = toolkit::LengthRule::fill();
  toolkit::LengthRule height = toolkit::LengthRule::fill();
  // Enables the handle; outlives the view. Seconds.
  framework::FloatParameter* predelay_param = nullptr;
  toolkit::Color color = ACCENT;              // left channel, handle, "L"
  toolkit::Color right_color = ACCENT_CYAN;   // right channel, "R"
  float size = 0.5f;                          // 0..1
  float damping = 0.5f;                       // 0..1, after modulation
  float stereo_width = 1.0f;                  // 0..1
  float predelay = 0.0f;                      // seconds
  drevolt::ReverbType reverb_type = drevolt::ReverbType::Room;

  toolkit::SizeRules size_rule() const override { return {width, height}; }
  toolkit::LayoutBox layout(toolkit::StateTree& node, const toolkit::LayoutContext& context,
                            const toolkit::SizeLimits& limits) override;
  void draw(toolkit::StateTree& node, toolkit::Painter& painter, const toolkit::DrawContext& context,
            const toolkit::LayoutBox& box, const toolkit::Cursor& cursor) const override;
  toolkit::StateTag state_tag() const override { return toolkit::state_tag_of<ReverbEchoState>(); }
  toolkit::StateBox init_state() const override { return toolkit::StateBox::make<ReverbEchoState>(); }
  void handle_event(toolkit::StateTree& node, const toolkit::Event& event, const toolkit::LayoutBox& box,
                    const toolkit::Cursor& cursor, toolkit::EventShell<ParamEdit>& shell) override;
  toolkit::CursorKind cursor_kind(const toolkit::StateTree& node, const toolkit::LayoutBox& box,
                                  const toolkit::Cursor& cursor) const override;

  ReverbTailSettings tail_settings() const;
  // The pre-delay marker's x: 0..2 s across the plot, clamped to it.
  float marker_x(const toolkit::Rect& plot) const;
  // Where the handle is hit: on the centre line at the pre-delay, not clamped.
  toolkit::Point handle_point(const toolkit::Rect& plot) const;

 private:
  struct DrawnWith {
    toolkit::Rect bounds;
    bool handle_active = false;
    friend bool operator==(const DrawnWith&, const DrawnWith&) = default;
  };
  void draw_picture(toolkit::Painter& painter, ReverbEchoState& state, const toolkit::Rect& bounds, bool active) const;

  mutable toolkit::CallCache<DrawnWith> drawn_;
};

// The envelope as mirrored bars about the plot's centre line, left (up) and right (down) at 0.85 alpha,
// one bin per pixel column, 54 dB below the envelope's peak at the line; nothing for an all-zero one.
void draw_reverb_tail(toolkit::Painter& painter, const ReverbTailEnvelope& envelope, const toolkit::Rect& plot,
                      toolkit::Color left, toolkit::Color right);

// The pre-delay a handle dragged to x stands for: 2 s across the plot, not below 0.
float reverb_predelay_at(const toolkit::Rect& plot, float x);

}  // namespace ambrisk

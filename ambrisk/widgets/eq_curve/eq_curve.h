#pragma once

// EqCurve: the EQ effect's summed response on a 20 Hz..20 kHz, ±24 dB plot, with five draggable band
// handles (low cut, low shelf, mid peak, high shelf, high cut). A handle's x is its band's frequency,
// its y the band's gain (the cuts sit on the 0 dB line and move only sideways). Press, drag and release
// make one gesture per parameter the handle moves; a double click resets them. Window thread.

#include <array>

#include "ambrisk/widgets/curves/point_handles.h"
#include "ambrisk/widgets/curves/point_hits.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/param_edits/param_edit.h"
#include "drevolt/effects/eq/eq_band.h"
#include "drevolt/params/fx/eq_params.h"
#include "toolkit/runtime/widget.h"

namespace ambrisk {

inline constexpr std::size_t EQ_HANDLE_COUNT = 5;

struct EqCurveState {
  PointHandleState handles;
};

class EqCurve final : public toolkit::Widget<ParamEdit> {
 public:
  // The parameters outlive the curve.
  explicit EqCurve(drevolt::EqParams& eq) : eq_(eq) {}

  toolkit::SizeRules rules{toolkit::LengthRule::fill(), toolkit::LengthRule::fill()};
  toolkit::Color colour = ACCENT;

  toolkit::SizeRules size_rule() const override { return rules; }
  toolkit::LayoutBox layout(toolkit::StateTree& node, const toolkit::LayoutContext& context,
                            const toolkit::SizeLimits& limits) override;
  void draw(toolkit::StateTree& node, toolkit::Painter& painter, const toolkit::DrawContext& context,
            const toolkit::LayoutBox& box, const toolkit::Cursor& cursor) const override;
  toolkit::StateTag state_tag() const override { return toolkit::state_tag_of<EqCurveState>(); }
  toolkit::StateBox init_state() const override { return toolkit::StateBox::make<EqCurveState>(); }
  void handle_event(toolkit::StateTree& node, const toolkit::Event& event, const toolkit::LayoutBox& box,
                    const toolkit::Cursor& cursor, toolkit::EventShell<ParamEdit>& shell) override;
  toolkit::CursorKind cursor_kind(const toolkit::StateTree& node, const toolkit::LayoutBox& box,
                                  const toolkit::Cursor& cursor) const override;

  // The parameters a handle moves.
  struct Band {
    framework::FloatParameter* frequency = nullptr;
    framework::FloatParameter* gain = nullptr;  // null for the cuts
  };
  // The five handles in band order.
  std::array<Band, EQ_HANDLE_COUNT> bands() const;
  std::array<EqHandle, EQ_HANDLE_COUNT> handles() const;
  // The EQ's current settings, as its bands read them.
  drevolt::EqBandSettings settings() const;

 private:
  drevolt::EqParams& eq_;
};

// Whether a handle shows its band as in use: a gain away from 0 dB, or a cut not parked at an end.
bool eq_handle_active(const EqHandle& handle);

}  // namespace ambrisk

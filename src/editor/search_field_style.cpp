#include "src/editor/search_field_style.h"

#include "ambrisk/widgets/looks/gradients.h"
#include "ambrisk/widgets/looks/mix_color.h"
#include "ambrisk/widgets/looks/palette.h"

namespace vornikel {

toolkit::TextInputLook search_field_style(const toolkit::Theme&, toolkit::TextInputStatus status) {
  using namespace ambrisk;
  toolkit::TextInputLook look;
  // Darker along the top edge, as if the field were pressed into the panel.
  look.background = vertical_gradient({{0.0f, mix_color(SURFACE_DEEPEST, BLACK, 0.55f)}, {0.12f, SURFACE_DEEPEST}});
  const bool focused = status == toolkit::TextInputStatus::Focused;
  look.border = {focused ? ACCENT.with_alpha(0.5f) : SHADOW, 1.0f, {4.0f, 4.0f, 4.0f, 4.0f}};
  look.icon_color = TEXT_DIM;
  look.placeholder_color = TEXT_DIM;
  look.value_color = TEXT;
  look.selection_color = ACCENT.with_alpha(0.35f);
  return look;
}

}  // namespace vornikel

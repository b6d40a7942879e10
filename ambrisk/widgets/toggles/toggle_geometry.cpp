/*
 * Derives the toggles' sizes from fixed pixel constants, so that layout and drawing work from the
 * same numbers.
 */
#include "ambrisk/widgets/toggles/toggle_geometry.h"

#include <algorithm>

namespace ambrisk {

namespace {

constexpr float kTabHeight = 59.0f;
constexpr float kLineHeight = 15.0f;
// The tab height plus half a line, 59 + 7.5, so it has to change together with either of those
// constants.
constexpr float kFirstLineY = 66.5f;

}  // namespace

std::size_t label_line_count(std::string_view label) {
  return static_cast<std::size_t>(std::count(label.begin(), label.end(), '\n')) + 1;
}

toolkit::Size toggle_switch_size(std::string_view label) {
  // A label of two lines gives 59 + 15 * 2 = 89 px.
  return {TOGGLE_SWITCH_WIDTH, kTabHeight + kLineHeight * static_cast<float>(label_line_count(label))};
}

float toggle_label_line_y(std::size_t line) { return kFirstLineY + kLineHeight * static_cast<float>(line); }

PowerToggleFace power_toggle_face(bool compact) {
  return compact ? PowerToggleFace{18.0f, 4.0f} : PowerToggleFace{22.0f, 5.0f};
}

toolkit::Size power_toggle_size(bool compact) {
  const PowerToggleFace face = power_toggle_face(compact);
  return compact ? toolkit::Size{face.height, face.height} : toolkit::Size{face.height, face.height + 1.0f};
}

}  // namespace ambrisk

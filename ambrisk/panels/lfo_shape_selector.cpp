/*
 * Builds the shape selector by turning each shape value into a small wave function that its icon
 * draws. lfo_shape_wave maps the value to a curve, lfo_shape_preview wraps it per option, and
 * lfo_shape_selector binds the options to the parameter.
 */
#include "ambrisk/panels/lfo_shape_selector.h"

#include <utility>

#include "ambrisk/panels/segmented_block.h"
#include "ambrisk/widgets/curves/lfo_curves.h"
#include "ambrisk/widgets/looks/theme_fonts.h"

namespace ambrisk {

float lfo_shape_wave(std::uint8_t shape, float phase) {
  const drevolt::LfoShape lfo = shape == 1 ? drevolt::LfoShape::Triangle : drevolt::LfoShape::Sine;
  return lfo_value(lfo, phase);
}

std::vector<SegmentOption> lfo_shape_preview(const std::vector<std::uint8_t>& shapes) {
  std::vector<SegmentOption> options;
  for (std::uint8_t shape : shapes) {
    // Captures the shape by value, since the function outlives the loop variable.
    options.emplace_back(WaveOption{[shape](float phase) { return lfo_shape_wave(shape, phase); }});
  }
  return options;
}

toolkit::Element<ParamEdit> lfo_shape_selector(framework::EnumParameter& shape) {
  SegmentedControl control(shape);
  // The order matters: position and shape value agree, 0 for sine and 1 for triangle.
  control.options = lfo_shape_preview({0, 1});
  control.width = toolkit::LengthRule::fixed(84.0f);
  control.font = geist();
  control.accent = ACCENT;
  control.text_size = LABEL_TEXT_SIZE;
  return segmented_block(std::move(control));
}

}  // namespace ambrisk

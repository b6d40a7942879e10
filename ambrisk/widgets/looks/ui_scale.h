#pragma once

// The UI scale: one factor per thread, 1.0 until the root view's builder sets it around the build of the
// view tree (and restores it afterwards). Gaps, paddings and text sizes that follow the scale are
// computed while views are built, through the ui_px helpers, and stored in the widgets; during layout,
// drawing and event handling the factor is back at 1.0. Thread-local, so editors on different window
// threads never see each other's factor.

namespace ambrisk {

// The calling thread's cell, statically initialised to 1.0.
float* ui_scale_cell();

// The factor for an available size and the base layout size: the smaller of the two ratios (a ratio
// that is not a number is ignored), clamped to 1.0..1.75; 1.0 for a non-positive base dimension or an
// infinite or undefined ratio.
float fit_ui_scale(float available_width, float available_height, float base_width, float base_height);

// round(ui_scale × length), halves away from zero; the result stays a float.
float ui_px(float length);
float ui_px_4();
float ui_px_6();
float ui_px_8();
float ui_px_10();
float ui_px_12();

}  // namespace ambrisk

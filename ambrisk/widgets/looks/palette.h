#pragma once

// The editor's one dark palette: twenty-one named colours and the alpha variants the widgets and views
// use. Own widgets read these directly; toolkit widgets get them through the style closures.

#include "toolkit/paint/color.h"
#include "toolkit/paint/looks.h"

namespace ambrisk {

using toolkit::Color;

inline constexpr Color TEXT = Color::rgb8(233, 235, 238);
inline constexpr Color TEXT_MUTED = Color::rgb8(154, 160, 168);
inline constexpr Color TEXT_DIM = Color::rgb8(126, 132, 140);
inline constexpr Color TEXT_FAINT = Color::rgb8(90, 96, 104);
inline constexpr Color ACCENT = Color::rgb8(255, 138, 61);
inline constexpr Color ACCENT_BLUE = Color::rgb8(106, 157, 234);
inline constexpr Color ACCENT_CYAN = Color::rgb8(34, 201, 220);
inline constexpr Color ACCENT_PINK = Color::rgb8(203, 99, 182);
inline constexpr Color ACCENT_GREEN = Color::rgb8(94, 206, 109);
inline constexpr Color ACCENT_TEAL = Color::rgb8(77, 187, 187);
inline constexpr Color SURFACE_RAISED = Color::rgb8(36, 40, 45);
inline constexpr Color SURFACE_CARD = Color::rgb8(28, 31, 35);
inline constexpr Color SURFACE_WELL = Color::rgb8(14, 15, 17);
inline constexpr Color SURFACE_DEEPEST = Color::rgb8(10, 11, 13);
inline constexpr Color SURFACE_MENU = Color::rgb8(21, 23, 26);
inline constexpr Color SURFACE_SECTION = Color::rgb8(17, 19, 22);
inline constexpr Color CONTROL_LOW = Color::rgb8(27, 30, 34);
inline constexpr Color CONTROL_HIGH = Color::rgb8(38, 42, 48);
inline constexpr Color TRACK = Color::rgb8(58, 63, 70);
inline constexpr Color SHADOW = Color::rgb8(5, 5, 6);
// White: a mix target for hover lightening, and at low alphas sheens, hover fills and outlines.
inline constexpr Color HIGHLIGHT = Color::rgb8(255, 255, 255);

// Alpha variants, named by their alpha in hundredths.
inline constexpr Color ACCENT_A50 = ACCENT.with_alpha(0.5f);
inline constexpr Color ACCENT_A14 = ACCENT.with_alpha(0.14f);
inline constexpr Color ACCENT_A03 = ACCENT.with_alpha(0.03f);
inline constexpr Color ACCENT_BLUE_A65 = ACCENT_BLUE.with_alpha(0.65f);
inline constexpr Color HIGHLIGHT_A03 = HIGHLIGHT.with_alpha(0.03f);
inline constexpr Color HIGHLIGHT_A035 = HIGHLIGHT.with_alpha(0.035f);
inline constexpr Color HIGHLIGHT_A07 = HIGHLIGHT.with_alpha(0.07f);
inline constexpr Color HIGHLIGHT_A25 = HIGHLIGHT.with_alpha(0.25f);

// Black shades, drop shadows and dividers; opaque black is the darkening mix target.
inline constexpr Color BLACK = Color::black();
inline constexpr Color BLACK_A16 = BLACK.with_alpha(0.16f);
inline constexpr Color BLACK_A18 = BLACK.with_alpha(0.18f);
inline constexpr Color BLACK_A20 = BLACK.with_alpha(0.2f);
inline constexpr Color BLACK_A25 = BLACK.with_alpha(0.25f);
inline constexpr Color BLACK_A28 = BLACK.with_alpha(0.28f);
inline constexpr Color BLACK_A40 = BLACK.with_alpha(0.4f);
inline constexpr Color BLACK_A45 = BLACK.with_alpha(0.45f);
inline constexpr Color BLACK_A55 = BLACK.with_alpha(0.55f);

// The common shadow under raised controls.
inline constexpr toolkit::Shadow RAISED_SHADOW{BLACK_A45, 0.0f, 1.0f, 2.0f};

}  // namespace ambrisk

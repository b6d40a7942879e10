// The canvas gallery: every primitive the painter draws, in rows with captions, for review by eye.
#include <cmath>
#include <numbers>
#include <string>

#include "toolkit/paint/shape_cache.h"
#include "tools/editor-snapshots/snapshot.h"

namespace snapshots {
namespace {

using namespace toolkit;

// Builds one 900 by 580 page out of row and column functions, each given the painter and a fixed
// position, each drawing its caption first and its samples below. Quads and text go straight to
// the painter in page coordinates, while paths are recorded in a DrawFrame in local coordinates,
// taken as geometry and drawn at an offset. The page is redrawn from constants on each call,
// except for the knob faces, whose caches outlive the call. Positions are worked out by hand, so a
// larger sample can run into its neighbour.
constexpr float kPi = std::numbers::pi_v<float>;
const Color kPage = Color::rgb8(10, 11, 13);
const Color kCard = Color::rgb8(28, 30, 34);
const Color kText = Color::rgb8(232, 228, 220);
const Color kMuted = Color::rgb8(150, 146, 140);
const Color kAccent = Color::rgb8(240, 146, 60);
const Color kBlue = Color::rgb8(90, 160, 240);
const Font kCaptionFont{"Geist Mono", FontWeight::Medium};

void caption(Painter& p, const std::string& text, float x, float y) {
  TextRecord record;
  record.content = text;
  record.font = kCaptionFont;
  record.size = 10.5f;
  record.color = kMuted;
  record.position = {x, y};
  p.draw_text(record);
}

void label(Painter& p, const std::string& text, Font font, float size, Point at,
           HorizontalAlignment align = HorizontalAlignment::Left, Color color = kText) {
  TextRecord record;
  record.content = text;
  record.font = std::move(font);
  record.size = size;
  record.color = color;
  record.position = at;
  record.align_x = align;
  p.draw_text(record);
}

// The radii argument overwrites whatever radii the border carries, so corners are set here even
// for a quad without a visible border. Border and shadow are passed on as given.
Quad quad(Rect bounds, CornerRadii radii = {0, 0, 0, 0}, Border border = {}, Shadow shadow = {}) {
  border.radii = radii;
  return {bounds, border, shadow};
}

// The angle is in radians. The two stops sit at the ends, 0 and 1, so the blend runs over the
// whole length of the gradient.
GradientFill gradient(float angle, Color from, Color to) {
  GradientFill fill{angle};
  fill.add_stop(0.0f, from);
  fill.add_stop(1.0f, to);
  return fill;
}

void radii_row(Painter& p, float y) {
  caption(p, "CORNER RADII  TL TR BR BL", 20, y);
  // The values follow the order in the caption, so the third entry rounds just the bottom corners
  // and the fourth one diagonal pair. The last asks for 40 on a 70 by 40 quad, where two such
  // corners need 80 on a side, and so shows how oversized radii are limited.
  const CornerRadii radii[] = {{0, 0, 0, 0}, {6, 6, 6, 6}, {0, 0, 6, 6}, {14, 0, 14, 0}, {40, 40, 40, 40}};
  for (int i = 0; i < 5; ++i) p.fill_quad(quad({20.0f + 84.0f * i, y + 14, 70, 40}, radii[i]), kAccent);
}

void border_row(Painter& p, float y) {
  caption(p, "BORDERS INSIDE THE BOUNDS", 20, y);
  p.fill_quad(quad({20, y + 14, 70, 40}, {0, 0, 0, 0}, {kText, 1.0f}), kCard);
  // With a transparent fill only the border is painted, so a border that strays outside the bounds
  // or leaves its corners open is easy to see.
  p.fill_quad(quad({104, y + 14, 70, 40}, {4, 4, 4, 4}, {kAccent, 2.0f}), Color::transparent());
  p.fill_quad(quad({188, y + 14, 70, 40}, {12, 12, 12, 12}, {kBlue, 1.5f}), kCard);
  p.fill_quad(quad({272, y + 14, 70, 40}, {20, 20, 20, 20}, {Color::black().with_alpha(0.6f), 3.0f}),
              gradient(kPi, Color::rgb8(70, 72, 78), Color::rgb8(36, 38, 42)));
  // Hairlines at quarter-pixel steps: each must stay one crisp line.
  for (int i = 0; i < 8; ++i) p.fill_quad(quad({356.0f + 8.25f * i, y + 14, 1, 40}), kText);
}

void gradient_row(Painter& p, float y) {
  caption(p, "GRADIENTS  PI  PI/2  PI/4  3PI/2  STOPS", 20, y);
  const float angles[] = {kPi, kPi / 2, kPi / 4, 3 * kPi / 2};
  for (int i = 0; i < 4; ++i) {
    p.fill_quad(quad({20.0f + 84.0f * i, y + 14, 70, 40}, {6, 6, 6, 6}), gradient(angles[i], kAccent, kBlue));
  }
  // Unlike the two-stop helper, this puts a third colour at 0.5, so an error in picking the
  // segment between stops shows as a shifted or missing yellow band.
  GradientFill stops{kPi / 2};
  stops.add_stop(0.0f, Color::rgb8(220, 60, 60));
  stops.add_stop(0.5f, Color::rgb8(240, 220, 80));
  stops.add_stop(1.0f, Color::rgb8(60, 180, 120));
  p.fill_quad(quad({356, y + 14, 70, 40}, {6, 6, 6, 6}), stops);
}

// The shadow values are colour, x offset, y offset and blur, as the caption spells out. The quads
// stand further apart than in the other rows: the third ends at x 290 and the fourth starts at
// 330, which leaves room for blurs of 16 and 10 side by side.
void shadow_row(Painter& p, float y) {
  caption(p, "SHADOWS  (0,1)  (0,2) BLUR 4  (0,6) BLUR 16  GLOW", 20, y);
  p.fill_quad(quad({20, y + 14, 70, 40}, {6, 6, 6, 6}, {}, {Color::black(), 0, 1, 0}), kCard);
  p.fill_quad(quad({120, y + 14, 70, 40}, {6, 6, 6, 6}, {}, {Color::black(), 0, 2, 4}), kCard);
  p.fill_quad(quad({220, y + 14, 70, 40}, {6, 6, 6, 6}, {}, {Color::black(), 0, 6, 16}), kCard);
  // With no offset and an accent colour the shadow spreads evenly around the shape and reads as a
  // glow.
  p.fill_quad(quad({330, y + 14, 70, 40}, {20, 20, 20, 20}, {}, {kAccent.with_alpha(0.8f), 0, 0, 10}), kCard);
}

void clip_row(Painter& p, float y) {
  caption(p, "CLIPPED LAYERS", 20, y);
  p.fill_quad(quad({20, y + 14, 150, 40}, {0, 0, 0, 0}, {kMuted, 1.0f}), Color::transparent());
  {
    // The outer clip covers x 20 to 170. The blue quad starts at x 0 and reaches 30 below the
    // clip, so it must be cut on the left and at the bottom. Both scopes have to end before the
    // samples at x 200 are drawn, because those lie outside this clip.
    ClipScope outer(p, {20, y + 14, 150, 40});
    p.fill_quad(quad({0, y + 24, 120, 60}, {30, 30, 30, 30}), kBlue);
    // The accent quad covers far more than the inner clip, so what remains visible is exactly the
    // clip: a square 40 wide from x 90 to 130.
    ClipScope inner(p, {90, y + 14, 40, 40});
    p.fill_quad(quad({60, y, 200, 100}), kAccent);
  }
  // The circle of radius 34 in a 60 by 40 frame spans x -4 to 64 and y -14 to 54, so it overruns
  // all four sides. The corners are about 36 from the centre and stay just uncovered, which makes
  // the cut edges recognisable.
  DrawFrame frame({60, 40});
  frame.fill(ShapePath().circle({30, 20}, 34), kBlue.with_alpha(0.5f));
  frame.fill_text({"frame clips", {30, 20}, kText, 11.0f, 1.3f, Font{}, HorizontalAlignment::Center,
                   VerticalAlignment::Center});
  // The outline has the size and position of the frame, so any geometry that escapes the frame's
  // clip appears outside it.
  p.fill_quad(quad({200, y + 14, 60, 40}, {0, 0, 0, 0}, {kMuted, 1.0f}), Color::transparent());
  p.draw_geometry(frame.take_geometry(), {200, y + 14});
}

void stroke_row(Painter& p, float x, float y) {
  caption(p, "STROKES  ROUND  BUTT  SQUARE  JOINS  ARCS  GRADIENT", x, y);
  DrawFrame frame({420, 60});
  const LineCap caps[] = {LineCap::Round, LineCap::Butt, LineCap::Square};
  for (int i = 0; i < 3; ++i) {
    const float cx = 20.0f + 40.0f * i;
    // The same segment is stroked twice. The thin butt line on top marks the true end points, so
    // the caps can be judged against it: round and square ones reach 4, half the width, past the
    // ends, and butt ones stop there.
    frame.stroke(ShapePath().move_to({cx, 12}).line_to({cx + 20, 48}), Stroke{kAccent, 8.0f, caps[i]});
    frame.stroke(ShapePath().move_to({cx, 12}).line_to({cx + 20, 48}), Stroke{kText, 1.0f, LineCap::Butt});
  }
  // One path of three segments, not three strokes, so that the two inner corners are drawn as
  // joins.
  frame.stroke(ShapePath().move_to({140, 48}).line_to({160, 12}).line_to({180, 48}).line_to({200, 12}),
               Stroke{kBlue, 5.0f});
  frame.stroke(ShapePath().arc({250, 34}, 20, kPi, 2 * kPi), Stroke{kAccent, 3.0f});
  // The sweep is 1.5 pi and ends beyond 2 pi, so the end angle must not be wrapped back into one
  // turn.
  frame.stroke(ShapePath().arc({300, 30}, 20, 0.75f * kPi, 2.25f * kPi), Stroke{kMuted, 3.0f});
  // The gradient runs from y 8 to y 52, which is the centre at 30 minus and plus the radius of 22,
  // so the full blend falls on the ring.
  frame.stroke(ShapePath().circle({370, 30}, 22),
               Stroke{LinearGradient{{370, 8}, {370, 52}, {{0, kAccent}, {1, kBlue}}}, 4.0f});
  p.draw_geometry(frame.take_geometry(), {x, y + 12});
}

// Holds what tells one face from another. Anything new that knob_face comes to depend on has to be
// added here, or a cached face could be reused for a different look.
struct FaceKey {
  float value = 0.0f;
  friend bool operator==(const FaceKey&, const FaceKey&) = default;
};

// A knob-like face: track, value arc, well, drop shadow, gradient face, rim and pointer.
void knob_face(DrawFrame& frame, float value) {
  const Point c = frame.center();
  const float radius = 16.0f;
  const float face = 11.0f;
  // Maps 0..1 to a sweep of 1.5 pi that leaves the gap at the bottom. Since y grows downward, 0
  // gives 0.75 pi at the lower left, 0.5 gives 1.5 pi straight up, and 1 gives 2.25 pi at the
  // lower right.
  const auto angle = [](float v) { return (1.25f + 1.5f * v) * kPi - kPi / 2; };
  frame.stroke(ShapePath().arc(c, radius, angle(0), angle(1)), Stroke{Color::rgb8(44, 46, 52), 3.0f});
  // At value 0 the start and end angles coincide, so the arc is left out instead of stroking a
  // path without length.
  if (value > 0.001f) frame.stroke(ShapePath().arc(c, radius, angle(0), angle(value)), Stroke{kAccent, 3.0f});
  // From here each layer covers part of the one before, so the order matters. The well has radius
  // 12.5 and stays visible as a dark ring 1.5 wide around the face.
  frame.fill(ShapePath().circle(c, face + 1.5f), Color::rgb8(14, 15, 17));
  frame.fill(ShapePath().circle({c.x, c.y + 1}, face), Color::black().with_alpha(0.45f));
  frame.fill(ShapePath().circle(c, face), LinearGradient{{c.x, c.y - face},
                                                         {c.x, c.y + face},
                                                         {{0, Color::rgb8(74, 77, 84)}, {1, Color::rgb8(38, 40, 45)}}});
  // A stroke 1 wide centred on radius 10.5 fills 10 to 11, so the rim lies inside the edge of the
  // face. It fades from a light top through nothing to a dark bottom.
  frame.stroke(ShapePath().circle(c, face - 0.5f),
               Stroke{LinearGradient{{c.x, c.y - face},
                                     {c.x, c.y + face},
                                     {{0, Color::white().with_alpha(0.07f)},
                                      {0.5f, Color::transparent()},
                                      {1, Color::black().with_alpha(0.28f)}}},
                      1.0f});
  const float a = angle(value);
  // The pointer uses the same angle as the value arc and therefore aims at the arc's end. Its
  // length is 0.7 times 11, or 7.7.
  frame.stroke(ShapePath().move_to(c).line_to({c.x + 0.7f * face * std::cos(a), c.y + 0.7f * face * std::sin(a)}),
               Stroke{kText, 2.0f});
}

void knob_row(Painter& p, float x, float y) {
  caption(p, "CACHED FACES (SHAPECACHE)", x, y);
  // Static, so the faces can be reused when the gallery is drawn again. Each value has its own
  // cache, which thus sees the same key at every draw.
  static ShapeCache<FaceKey> caches[4];
  const float values[] = {0.0f, 0.25f, 0.6f, 1.0f};
  for (int i = 0; i < 4; ++i) {
    const Geometry& face =
        caches[i].get({values[i]}, {40, 40}, [&](DrawFrame& frame) { knob_face(frame, values[i]); });
    p.draw_geometry(face, {x + 52.0f * i, y + 14});
  }
}

void faces_column(Painter& p, float x, float y) {
  caption(p, "FACES BY FAMILY AND WEIGHT", x, y);
  label(p, "Geist Regular  Vibrato Rate", {"Geist", FontWeight::Normal}, 16, {x, y + 24});
  label(p, "Geist Medium  Preset Browser", {"Geist", FontWeight::Medium}, 14, {x, y + 46});
  label(p, "Geist SemiBold  VORNIKEL", {"Geist", FontWeight::Semibold}, 14, {x, y + 66});
  label(p, "Geist Mono Regular  440.0 Hz  -12 dB", {"Geist Mono", FontWeight::Normal}, 12, {x, y + 86});
  label(p, "GEIST MONO MEDIUM  MOD  LFO", {"Geist Mono", FontWeight::Medium}, 10.5f, {x, y + 104});
  // These are private use code points, which mean something only in the icon font named here. The
  // text beside them, in the caption font, says which pictures to expect.
  label(p, "\uE1CA \uE198", {"Phosphor", FontWeight::Normal}, 18, {x, y + 126});
  label(p, "Phosphor copy, paste", kCaptionFont, 10.5f, {x + 50, y + 126}, HorizontalAlignment::Left, kMuted);
}

void glyph_column(Painter& p, float x, float y) {
  caption(p, "SYMBOLS, FALLBACK, CHEVRON", x, y);
  label(p, "\u2212 \u2013 \u2026 \u00B1 \u2192 \u2039 \u00B7", {"Geist", FontWeight::Normal}, 16, {x, y + 24});
  // The requested family is Geist, while the text names the font expected to supply the first
  // glyph, so one run mixes a fallback glyph with ordinary letters.
  label(p, "\u283F grip (DejaVu)", {"Geist", FontWeight::Normal}, 14, {x, y + 48});
  // The same private use symbol appears small within a text and, in the next call, alone at size
  // 22, where its shape can be checked.
  label(p, "Factory 12 \uE800", {"Geist", FontWeight::Normal}, 11, {x, y + 70}, HorizontalAlignment::Left, kMuted);
  label(p, "\uE800", {"Geist", FontWeight::Normal}, 22, {x + 120, y + 70});
}

void alignment_block(Painter& p, float x, float y) {
  caption(p, "ALIGN LEFT / CENTRE / RIGHT OF X, LINE BOX CENTRED ON Y", x, y);
  const float guide_x = x + 200;
  const float sizes[] = {9, 11, 16};
  for (int i = 0; i < 3; ++i) {
    const float line_y = y + 30 + 30.0f * i;
    // The line box is 1.3 times the font size: 20.8 for size 16, drawn from 10.4 above line_y.
    // Text that is not centred on the line sits visibly off in this band.
    const float box = sizes[i] * 1.3f;
    p.fill_quad(quad({x, line_y - box / 2, 400, box}), kCard);
    p.fill_quad(quad({x, line_y - 0.5f, 400, 1}), kBlue.with_alpha(0.5f));
    const Font font{"Geist", FontWeight::Normal};
    // Both texts take the same anchor and differ in alignment, so they would land on top of each
    // other if it were ignored.
    label(p, "Left of x", font, sizes[i], {guide_x, line_y}, HorizontalAlignment::Left);
    label(p, "Right of x", font, sizes[i], {guide_x, line_y}, HorizontalAlignment::Right);
    label(p, "Centre", font, sizes[i], {x + 340, line_y}, HorizontalAlignment::Center, kAccent);
  }
  // The guides are drawn last to stay visible over bands and text. Starting half a unit to the
  // left centres the 1 wide line on the anchor.
  p.fill_quad(quad({guide_x - 0.5f, y + 14, 1, 90}), kAccent);
  p.fill_quad(quad({x + 340 - 0.5f, y + 14, 1, 90}), kAccent.with_alpha(0.5f));
}

// The left rows are 70 apart and use 54 each, caption included. The right side starts at x 460,
// past the widest left row, which ends at 426. The stroke frame ends at y 88, above the columns at
// 100, and the alignment block reaches x 860 of the 900 available.
void gallery(Painter& p) {
  radii_row(p, 16);
  border_row(p, 86);
  gradient_row(p, 156);
  shadow_row(p, 226);
  clip_row(p, 296);
  knob_row(p, 20, 366);
  stroke_row(p, 460, 16);
  faces_column(p, 460, 100);
  glyph_column(p, 700, 100);
  alignment_block(p, 460, 250);
}

}  // namespace

std::vector<Snapshot> canvas_snapshots() { return {{"canvas-gallery", {900, 580}, kPage, gallery}}; }

}  // namespace snapshots

// The window's pixels drawn tile by tile: any set of tiles drawn onto a full frame gives back that
// frame byte for byte, whatever crosses the tile edges (sloped anti-aliased strokes, arcs, rounded
// and shadowed quads, gradients, text, clips), and nothing outside the tiles is touched.
#include "toolkit/canvas/tiled_raster.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "tests/toolkit/canvas/canvas_fixture.h"
#include "toolkit/canvas/cairo_extents.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/paint/frame_damage.h"

namespace toolkit::test {
namespace {

constexpr int kSide = TileSet::kTileSide;

// Everything here crosses the edges of the tiles around (64, 64) and (128, 64), at any scale.
void draw_scene(Painter& p) {
  p.fill_quad({{0, 0, 200, 150}, {}, {}}, Color::rgb8(8, 9, 10));
  GradientFill gradient;
  gradient.angle = 2.2f;
  gradient.add_stop(0.0f, Color::rgb8(230, 120, 40));
  gradient.add_stop(1.0f, Color::rgb8(30, 40, 200, 0.7f));
  Border border = Border::rounded(11.3f);
  border.width = 1;
  border.color = Color::white();
  p.fill_quad({{40.3f, 30.6f, 70.2f, 50.7f}, border, {Color{0, 0, 0, 0.6f}, 1, 2, 6}}, gradient);
  DrawFrame frame({150, 110});
  frame.stroke(ShapePath().move_to({5, 100}).line_to({70, 3}).line_to({145, 90}),
               Stroke{Color::rgb8(250, 250, 250, 0.8f), 2.6f});
  frame.stroke(ShapePath().arc({62, 60}, 37.3f, 0.1f, 5.9f), Stroke{Color::rgb8(90, 220, 200), 3.0f});
  frame.fill(ShapePath().circle({123.5f, 33.5f}, 18.2f), LinearGradient{{100, 10}, {140, 60}, {{0, Color::white()}, {1, Color::rgb8(200, 0, 90)}}});
  p.draw_geometry(frame.geometry(), {4.3f, 7.7f});
  p.push_clip({50.5f, 40.5f, 60.3f, 70.2f});
  TextRecord label;
  label.content = "Gain 0.75 dB";
  label.size = 17;
  label.color = Color::white();
  label.position = {38.6f, 64.4f};
  p.draw_text(label);
  p.fill_quad({{90.2f, 50.7f, 60, 60}, Border::rounded(30), {}}, Color::rgb8(240, 180, 40, 0.5f));
  p.pop_clip();
}

class TiledRaster : public CanvasTest, public ::testing::WithParamInterface<float> {
 protected:
  PlacedFrame scene(float scale) {
    MonospaceTextMeasure measure;
    RecordingPainter recording(measure);
    draw_scene(recording);
    const auto width = std::uint32_t(200 * scale);
    const auto height = std::uint32_t(150 * scale);
    return place_frame(recording.take_calls(), CairoExtents(shared_text_engine()), scale, width, height);
  }
  std::vector<std::uint8_t> pixels(const PlacedFrame& frame, std::uint8_t fill) {
    return std::vector<std::uint8_t>(std::size_t(frame.window.area()) * 4, fill);
  }
  void draw(const PlacedFrame& frame, const TileSet& tiles, std::vector<std::uint8_t>& pixels) {
    rasterize_tiles(frame, tiles, pixels.data(), shared_text_engine(), caches_);
  }
  // The tiles the damage touches, drawn onto pixels that hold the frame everywhere else.
  void draw_damage(const PlacedFrame& frame, const std::vector<DeviceRect>& damage, std::vector<std::uint8_t>& pixels) {
    TileSet tiles(frame.window.width(), frame.window.height());
    for (const DeviceRect& rect : damage) tiles.add(rect);
    rasterize_tiles(frame, tiles, damage, pixels.data(), shared_text_engine(), caches_);
  }
  // Over pixels that were all 0x5a: how many changed outside `area`, and how many inside it did not.
  struct Drawn {
    int outside = 0;
    int left_inside = 0;
  };
  static Drawn where_drawn(const PlacedFrame& frame, const std::vector<std::uint8_t>& drawn, const DeviceRect& area) {
    const int width = frame.window.width();
    Drawn counts;
    for (int y = 0; y < frame.window.height(); ++y) {
      for (int x = 0; x < width; ++x) {
        const bool same = std::memcmp(drawn.data() + (std::size_t(y) * width + x) * 4, "\x5a\x5a\x5a\x5a", 4) == 0;
        const bool inside = x >= area.x0 && x < area.x1 && y >= area.y0 && y < area.y1;
        counts.outside += !inside && !same;
        counts.left_inside += inside && same;
      }
    }
    return counts;
  }
  static void spoil(std::vector<std::uint8_t>& pixels, int width, const DeviceRect& rect) {
    for (int y = rect.y0; y < rect.y1; ++y) {
      std::memset(pixels.data() + (std::size_t(y) * width + rect.x0) * 4, 0xa5, std::size_t(rect.width()) * 4);
    }
  }
};

TEST_P(TiledRaster, AnySetOfTilesDrawnOntoTheFullFrameGivesItBackByteForByte) {
  const PlacedFrame frame = scene(GetParam());
  const int width = frame.window.width();
  const int height = frame.window.height();
  std::vector<std::uint8_t> full = pixels(frame, 0x5a);
  draw(frame, TileSet::all(width, height), full);
  std::mt19937 random(48);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    TileSet some(width, height);
    for (int i = 0; i < 1 + round % 4; ++i) {
      const int x = int(random() % width);
      const int y = int(random() % height);
      const int size = 1 + int(random() % 80);
      some.add({x, y, x + size, y + size});
    }
    // The tiles' pixels spoilt, then drawn again alone.
    std::vector<std::uint8_t> partial = full;
    for (const DeviceRect& rect : some.merged()) spoil(partial, width, rect);
    draw(frame, some, partial);
    EXPECT_TRUE(partial == full);
  }
}

TEST_P(TiledRaster, PixelsOutsideTheTilesAreLeftAsTheyWere) {
  const PlacedFrame frame = scene(GetParam());
  const int width = frame.window.width();
  TileSet one(width, frame.window.height());
  one.add({kSide + 3, kSide + 3, kSide + 4, kSide + 4});
  std::vector<std::uint8_t> drawn = pixels(frame, 0x5a);
  draw(frame, one, drawn);
  const DeviceRect tile = one.tile(1, 1);
  const Drawn drawn_where = where_drawn(frame, drawn, tile);
  EXPECT_EQ(drawn_where.outside, 0);
  EXPECT_EQ(drawn_where.left_inside, 0) << "the tile is cleared and drawn";
}

// Only the damaged rows of a tile are drawn where neither edge of them cuts a rounded corner, text or
// a stroke; elsewhere the whole tile. Either way the pixels are those of the whole tiles.
TEST_P(TiledRaster, DamageDrawnOntoTheFrameOutsideItGivesTheFrameBackByteForByte) {
  const PlacedFrame frame = scene(GetParam());
  const int width = frame.window.width();
  const int height = frame.window.height();
  std::vector<std::uint8_t> full = pixels(frame, 0x5a);
  draw(frame, TileSet::all(width, height), full);
  std::mt19937 random(49);
  for (int round = 0; round < 24; ++round) {
    SCOPED_TRACE(round);
    std::vector<DeviceRect> damage;
    for (int i = 0; i < 1 + round % 3; ++i) {
      const int x = int(random() % width);
      const int y = int(random() % height);
      const int size = 1 + int(random() % 40);
      damage.push_back(DeviceRect{x, y, x + size, y + size}.intersected(frame.window));
    }
    std::vector<std::uint8_t> partial = full;
    for (const DeviceRect& rect : damage) spoil(partial, width, rect);
    draw_damage(frame, damage, partial);
    EXPECT_TRUE(partial == full);
  }
}

TEST_P(TiledRaster, DamageOverFlatInsidesDrawsItsRowsAloneAndLeavesTheRestOfItsTileAsItWas) {
  const PlacedFrame frame = scene(GetParam());
  const int width = frame.window.width();
  // Over the plain background only, far from the scene's corners, strokes and text.
  const float s = GetParam();
  const DeviceRect part{int(172 * s), int(128 * s), int(184 * s), int(140 * s)};
  std::vector<std::uint8_t> drawn = pixels(frame, 0x5a);
  draw_damage(frame, {part}, drawn);
  TileSet tiles(width, frame.window.height());
  tiles.add(part);
  const DeviceRect tile = tiles.merged().front();
  const DeviceRect rows{tile.x0, part.y0, tile.x1, part.y1};
  const Drawn drawn_where = where_drawn(frame, drawn, rows);
  EXPECT_EQ(drawn_where.outside, 0);
  EXPECT_EQ(drawn_where.left_inside, 0) << "the rows are cleared and drawn across their tile";
}

INSTANTIATE_TEST_SUITE_P(Scales, TiledRaster, ::testing::Values(1.0f, 1.75f, 2.0f));

}  // namespace
}  // namespace toolkit::test

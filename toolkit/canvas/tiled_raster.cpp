#include "toolkit/canvas/tiled_raster.h"

#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "toolkit/canvas/box_fill.h"
#include "toolkit/canvas/cairo_painter.h"
#include "toolkit/canvas/geometry_rasters.h"
#include "toolkit/canvas/quad_drawing.h"

namespace toolkit {
namespace {

// The pixels of all the marked tiles, as one rectangle.
DeviceRect marked_bounds(const TileSet& tiles) {
  DeviceRect bounds;
  for (int row = 0; row < tiles.rows(); ++row) {
    for (int column = 0; column < tiles.columns(); ++column) {
      if (tiles.marked(column, row)) bounds = bounds.united(tiles.tile(column, row));
    }
  }
  return bounds;
}

// For each tile, row by row, the drawing calls whose reach touches it, in call order.
std::vector<std::vector<std::uint32_t>> calls_by_tile(const PlacedFrame& frame, const TileSet& tiles) {
  std::vector<std::vector<std::uint32_t>> bins(std::size_t(tiles.columns()) * tiles.rows());
  // Most calls of a frame with few tiles marked lie far from all of them.
  const DeviceRect marked = marked_bounds(tiles);
  for (std::size_t i = 0; i < frame.calls.size(); ++i) {
    // A push or pop of a clip reaches nothing.
    if (!frame.reaches[i].meets(marked)) continue;
    int first_column = 0, end_column = 0, first_row = 0, end_row = 0;
    tiles.span(frame.reaches[i], first_column, end_column, first_row, end_row);
    for (int row = first_row; row < end_row; ++row) {
      for (int column = first_column; column < end_column; ++column) {
        if (tiles.marked(column, row)) bins[std::size_t(row) * tiles.columns() + column].push_back(std::uint32_t(i));
      }
    }
  }
  return bins;
}

void clip_to(cairo_t* cr, const DeviceRect& rect) {
  cairo_rectangle(cr, rect.x0, rect.y0, rect.width(), rect.height());
  cairo_clip(cr);
}

// One-off geometry (not a cached drawing, which keeps to its own raster) whose reach meets more than
// one tile of the grid: each tile would stroke and fill all of it again under its own clip. It is
// drawn once into a layer of its reach instead, and the layer copied into each tile it meets: a
// raster at a whole-pixel place is copied without resampling, so no tile edge cuts its strokes.
// Whether a call is drawn so depends on the frame alone, never on which tiles are drawn.
bool drawn_as_layer(const RecordingPainter::Call& call, const DeviceRect& reach, const TileSet& tiles) {
  const auto* geometry = std::get_if<RecordingPainter::GeometryCall>(&call);
  if (geometry == nullptr || geometry->geometry.cache_id != 0) return false;
  int first_column = 0, end_column = 0, first_row = 0, end_row = 0;
  tiles.span(reach, first_column, end_column, first_row, end_row);
  return (end_column - first_column) * (end_row - first_row) > 1;
}

// The rows of the tile the damage reaches, across the whole tile; the whole tile without damage. A
// part is never cut at the sides: where a scanline starts changes cairo's gradients and sloped edges.
DeviceRect damaged_rows(const DeviceRect& tile, std::span<const DeviceRect> damage) {
  if (damage.empty()) return tile;
  DeviceRect rows;
  for (const DeviceRect& rect : damage) rows = rows.united(rect.intersected(tile));
  return rows.empty() ? tile : DeviceRect{tile.x0, rows.y0, tile.x1, rows.y1};
}

// Draws the marked tiles of one frame, each layer once for all of them.
class TileDrawer {
 public:
  // `pixels`: the memory `cr` draws into, as pixman sees it.
  TileDrawer(cairo_t* cr, pixman_image_t* pixels, const PlacedFrame& frame, const TileSet& tiles,
             const TextEngine& text, CanvasCaches& caches)
      : cr_(cr),
        pixels_(pixels),
        frame_(frame),
        tiles_(tiles),
        text_(text),
        caches_(caches),
        painter_(cr, frame.scale, text, caches) {}
  ~TileDrawer() {
    for (const auto& [call, layer] : layers_) cairo_surface_destroy(layer);
  }
  TileDrawer(const TileDrawer&) = delete;
  TileDrawer& operator=(const TileDrawer&) = delete;

  // Draws the part `region` of the tile anew from the calls that reach it; `calls`: those that meet
  // the tile. Only the whole tile when the pixels inside the region would depend on its edges.
  void draw_tile(const DeviceRect& tile, DeviceRect region, const std::vector<std::uint32_t>& calls) {
    if (region != tile && !drawn_alike_within(region, calls)) region = tile;
    cairo_save(cr_);
    clip_to(cr_, region);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_paint(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    // The clip in force inside the region, set anew only where it changes from one call to the next.
    DeviceRect clip = region;
    bool narrowed = false;
    for (std::uint32_t i : calls) {
      if (!frame_.reaches[i].meets(region)) continue;
      const DeviceRect wanted = frame_.clips[i].intersected(region);
      if (wanted != clip) {
        if (narrowed) cairo_restore(cr_);
        narrowed = wanted != region;
        if (narrowed) {
          cairo_save(cr_);
          clip_to(cr_, wanted);
        }
        clip = wanted;
      }
      draw_call(i, clip);
    }
    if (narrowed) cairo_restore(cr_);
    cairo_restore(cr_);
  }

 private:
  // cairo draws a sloped anti-aliased edge differently where a clip edge cuts it: a part of a tile is
  // drawn alike only when every call reaching across its edge is cut there along whole pixels alone
  // (plain boxes, the straight sides of quads, rasters placed on whole pixels).
  bool drawn_alike_within(const DeviceRect& region, const std::vector<std::uint32_t>& calls) const {
    return std::all_of(calls.begin(), calls.end(), [&](std::uint32_t i) {
      const DeviceRect& reach = frame_.reaches[i];
      if (!reach.meets(region) || reach.intersected(region) == reach) return true;
      const RecordingPainter::Call& call = frame_.calls[i];
      if (const auto* quad = std::get_if<RecordingPainter::QuadCall>(&call)) {
        return toolkit::drawn_alike_within(quad->quad, frame_.scale, region);
      }
      if (const auto* geometry = std::get_if<RecordingPainter::GeometryCall>(&call)) {
        return GeometryRasters::has_raster(geometry->geometry, frame_.scale) || drawn_as_layer(call, reach, tiles_);
      }
      return false;
    });
  }

  // `clip`: the pixels the clips in force let through in this tile.
  void draw_call(std::uint32_t i, const DeviceRect& clip) {
    const RecordingPainter::Call& call = frame_.calls[i];
    if (const auto* quad = std::get_if<RecordingPainter::QuadCall>(&call)) {
      if (const std::optional<DeviceRect> box = plain_box(quad->quad, quad->background, frame_.scale)) {
        fill_box_directly(box->intersected(clip), std::get<Color>(quad->background));
        return;
      }
    }
    if (!drawn_as_layer(call, frame_.reaches[i], tiles_)) {
      RecordingPainter::replay(call, painter_);
      return;
    }
    cairo_set_source_surface(cr_, layer(i), 0, 0);
    cairo_paint(cr_);
  }

  void fill_box_directly(const DeviceRect& box, const Color& color) {
    cairo_surface_t* surface = cairo_get_target(cr_);
    cairo_surface_flush(surface);
    fill_box(pixels_, box, color);
    cairo_surface_mark_dirty_rectangle(surface, box.x0, box.y0, box.width(), box.height());
  }

  // The call drawn alone onto a transparent raster of its reach, which already lies inside its clips.
  cairo_surface_t* layer(std::uint32_t i) {
    const auto found = layers_.find(i);
    if (found != layers_.end()) return found->second;
    const DeviceRect& reach = frame_.reaches[i];
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, reach.width(), reach.height());
    cairo_surface_set_device_offset(layer, -reach.x0, -reach.y0);
    cairo_t* cr = cairo_create(layer);
    {
      CairoPainter painter(cr, frame_.scale, text_, caches_);
      RecordingPainter::replay(frame_.calls[i], painter);
    }
    cairo_destroy(cr);
    cairo_surface_flush(layer);
    layers_.emplace(i, layer);
    return layer;
  }

  cairo_t* cr_;
  pixman_image_t* pixels_;
  const PlacedFrame& frame_;
  const TileSet& tiles_;
  const TextEngine& text_;
  CanvasCaches& caches_;
  CairoPainter painter_;
  std::unordered_map<std::uint32_t, cairo_surface_t*> layers_;
};

}  // namespace

void rasterize_tiles(const PlacedFrame& frame, const TileSet& tiles, std::uint8_t* pixels, const TextEngine& text,
                     CanvasCaches& caches) {
  rasterize_tiles(frame, tiles, {}, pixels, text, caches);
}

void rasterize_tiles(const PlacedFrame& frame, const TileSet& tiles, std::span<const DeviceRect> damage,
                     std::uint8_t* pixels, const TextEngine& text, CanvasCaches& caches) {
  if (tiles.empty() || frame.window.empty()) return;
  const int width = frame.window.width();
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, width, frame.window.height(), width * 4);
  cairo_t* cr = cairo_create(surface);
  pixman_image_t* image = pixman_image_create_bits(PIXMAN_x8r8g8b8, width, frame.window.height(),
                                                   reinterpret_cast<std::uint32_t*>(pixels), width * 4);
  {
    const std::vector<std::vector<std::uint32_t>> bins = calls_by_tile(frame, tiles);
    TileDrawer drawer(cr, image, frame, tiles, text, caches);
    for (int row = 0; row < tiles.rows(); ++row) {
      for (int column = 0; column < tiles.columns(); ++column) {
        if (!tiles.marked(column, row)) continue;
        const DeviceRect tile = tiles.tile(column, row);
        drawer.draw_tile(tile, damaged_rows(tile, damage), bins[std::size_t(row) * tiles.columns() + column]);
      }
    }
  }
  pixman_image_unref(image);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
}

}  // namespace toolkit

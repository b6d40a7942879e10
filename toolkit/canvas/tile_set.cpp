/*
 * Keeps one mark per grid tile in a row-major array and converts between device pixels and tiles.
 * Marking goes through span, which clips a rectangle to the window and yields half-open tile
 * ranges; merged goes back the other way, joining marked tiles into pixel rectangles.
 */
#include "toolkit/canvas/tile_set.h"

#include <algorithm>
#include <cmath>

namespace toolkit {
namespace {

// Rounds up so a partial tile at the edge counts: 130 pixels at side 64 give 193 / 64 = 3.
int tiles_over(int pixels, int side) { return pixels <= 0 ? 0 : (pixels + side - 1) / side; }

}  // namespace

int TileSet::side_at(float scale) {
  const float side = float(kTileSide) * scale;
  // Scale 1.25 gives 80. The cap at 4096 comes before rounding, which keeps the conversion to int
  // in range; NaN, infinity or a side below one pixel falls back to 64.
  return std::isfinite(side) && side >= 1.0f ? int(std::lround(std::min(side, 4096.0f))) : kTileSide;
}

TileSet::TileSet(int width, int height, int side)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      side_(std::max(1, side)),
      columns_(tiles_over(width, side_)),
      rows_(tiles_over(height, side_)),
      marks_(std::size_t(columns_) * rows_, false) {}

TileSet TileSet::all(int width, int height, int side) {
  TileSet tiles(width, height, side);
  tiles.add({0, 0, width, height});
  return tiles;
}

void TileSet::span(const DeviceRect& rect, int& first_column, int& end_column, int& first_row, int& end_row) const {
  const DeviceRect inside = rect.intersected({0, 0, width_, height_});
  if (inside.empty()) {
    first_column = end_column = first_row = end_row = 0;
    return;
  }
  first_column = inside.x0 / side_;
  // x1 is exclusive, so the last touched pixel is x1 - 1: an end at 128 with side 64 gives 127 /
  // 64 + 1 = 2, leaving column 2 out.
  end_column = (inside.x1 - 1) / side_ + 1;
  first_row = inside.y0 / side_;
  end_row = (inside.y1 - 1) / side_ + 1;
}

void TileSet::add(const DeviceRect& rect) {
  int first_column = 0, end_column = 0, first_row = 0, end_row = 0;
  span(rect, first_column, end_column, first_row, end_row);
  for (int row = first_row; row < end_row; ++row) {
    for (int column = first_column; column < end_column; ++column) {
      const std::size_t index = std::size_t(row) * columns_ + column;
      // Overlapping rectangles meet the same tile again; skipping it keeps count_ equal to the
      // number of marked tiles.
      if (marks_[index]) continue;
      marks_[index] = true;
      ++count_;
    }
  }
}

DeviceRect TileSet::tile(int column, int row) const {
  return DeviceRect{column * side_, row * side_, (column + 1) * side_, (row + 1) * side_}.intersected(
      {0, 0, width_, height_});
}

std::vector<DeviceRect> TileSet::merged() const {
  std::vector<DeviceRect> rects;
  // Rectangles that end on the row above, which a run of the same columns on this row extends.
  std::vector<std::size_t> open;
  for (int row = 0; row < rows_; ++row) {
    std::vector<std::size_t> still_open;
    for (int column = 0; column < columns_;) {
      if (!marked(column, row)) {
        ++column;
        continue;
      }
      int end = column;
      while (end < columns_ && marked(end, row)) ++end;
      const DeviceRect run = tile(column, row).united(tile(end - 1, row));
      // Both column edges must match. Columns 0-1 marked on two rows and column 0 alone on a third
      // give two rectangles.
      const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t i) {
        return rects[i].x0 == run.x0 && rects[i].x1 == run.x1;
      });
      if (above != open.end()) {
        rects[*above].y1 = run.y1;
        still_open.push_back(*above);
      } else {
        rects.push_back(run);
        still_open.push_back(rects.size() - 1);
      }
      column = end;
    }
    // A rectangle not extended on this row drops out here, so a later row cannot stretch it across
    // the gap.
    open = std::move(still_open);
  }
  return rects;
}

}  // namespace toolkit

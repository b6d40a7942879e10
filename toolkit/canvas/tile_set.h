#pragma once
// TileSet: tiles of the one fixed grid a window's pixels are drawn on, marked or not. The grid has
// square tiles from the window's top-left corner (the last column and row cut by the window's
// edge); every rasterisation of a window, a full frame too, draws whole tiles of it, so where the
// clip edges fall never depends on which tiles were drawn.
#include <cstddef>
#include <vector>

#include "toolkit/paint/device_rect.h"

namespace toolkit {

class TileSet {
 public:
  // The side of a tile at scale 1, device pixels: small enough that the header's scope alone covers
  // few tiles, large enough that a full frame is not drawn in too many pieces.
  static constexpr int kTileSide = 64;
  // The side at a window's scale: the same logical size in whole device pixels (at least one), so a
  // frame is cut into as many pieces at any scale; each call a tile meets is drawn again in it.
  static int side_at(float scale);

  // No tile marked over a window of width × height device pixels, cut into tiles of `side`.
  TileSet(int width, int height, int side = kTileSide);
  // Every tile of the window marked.
  static TileSet all(int width, int height, int side = kTileSide);

  // Marks every tile the rectangle touches; the part outside the window is ignored.
  void add(const DeviceRect& rect);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  bool marked(int column, int row) const { return marks_[std::size_t(row) * columns_ + column]; }
  // The tile's pixels, cut by the window.
  DeviceRect tile(int column, int row) const;
  // The columns [first, end) and rows a rectangle touches inside the window; empty ranges when none.
  void span(const DeviceRect& rect, int& first_column, int& end_column, int& first_row, int& end_row) const;
  // How many tiles are marked.
  std::size_t count() const { return count_; }
  bool empty() const { return count_ == 0; }
  // The marked tiles as few rectangles: runs along each row, and runs of rows with the same run stacked.
  std::vector<DeviceRect> merged() const;

 private:
  int width_;
  int height_;
  int side_;
  int columns_;
  int rows_;
  std::vector<bool> marks_;
  std::size_t count_ = 0;
};

}  // namespace toolkit

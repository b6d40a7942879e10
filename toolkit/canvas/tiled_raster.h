#pragma once
// The window's pixels drawn tile by tile. cairo draws a sloped anti-aliased edge differently where a
// left or right clip edge cuts it, so a frame redrawn under other clips would show seams; every
// rasterisation of a window therefore draws whole tiles of one grid (TileSet), full frames too, and
// a tile's pixels depend on the frame alone, never on which other tiles were drawn with it.
// Window thread only.
#include <cstdint>
#include <span>

#include "toolkit/canvas/canvas_caches.h"
#include "toolkit/canvas/tile_set.h"
#include "toolkit/paint/placed_frame.h"
#include "toolkit/text/text_engine.h"

namespace toolkit {

// Draws the marked tiles onto `pixels`: 32 bits a pixel (cairo's RGB24: blue, green, red, unused in
// memory), rows of width × 4 bytes, the frame's window size; the tiles must be of that window. Each
// tile is cleared to black, then drawn from the calls whose reach touches it, in call order, each
// clipped to its clips in force and the tile; one-off geometry (not a cached drawing) that meets
// more than one tile is drawn once, into a layer the tiles copy; a quad that is a plain box of one colour is
// filled by pixman straight away (box_fill.h). Pixels outside the marked tiles are left as they were.
void rasterize_tiles(const PlacedFrame& frame, const TileSet& tiles, std::uint8_t* pixels, const TextEngine& text,
                     CanvasCaches& caches);
// The same onto pixels that hold the frame everywhere but where `damage` reaches: in each marked tile
// only the rows the damage reaches are cleared and drawn, across the whole tile, when the pixels in
// them do not depend on where their top and bottom edges fall (neither cuts a rounded corner, text or
// a stroke), else the whole tile. The pixels come out as the whole tiles' would.
void rasterize_tiles(const PlacedFrame& frame, const TileSet& tiles, std::span<const DeviceRect> damage,
                     std::uint8_t* pixels, const TextEngine& text, CanvasCaches& caches);

}  // namespace toolkit

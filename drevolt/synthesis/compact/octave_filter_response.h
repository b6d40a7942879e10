#pragma once
// The magnitude curve of one of the Compact's octave filters, for the organ page's drawing.
// Pure: any thread may call it.

namespace drevolt {

// Magnitude of octave filter `octave` (0..5 for C2..C7; larger counts as 5) at `frequency_hz`,
// relative to its gain at 0 Hz, with its capacitors scaled by `scale` (clamped to 0.25..4).
// Computed from the analog ladder, so it is 1 at 0 Hz and falls 18 dB per octave far above the
// corner.
float octave_filter_response(unsigned octave, float scale, float frequency_hz);

}  // namespace drevolt

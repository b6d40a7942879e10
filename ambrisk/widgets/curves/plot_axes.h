#pragma once

// Axis mappings of the response plots: each returns a fraction 0..1 of the plot's width or height.
// Pure.

namespace ambrisk {

// Logarithmic: 20 Hz at 0, 20 kHz at 1; below 20 Hz (or NaN) 0, above 20 kHz 1.
float freq_to_x(float frequency_hz);
// Linear in decibels: +6 dB at 0 (top), -48 dB at 1 (bottom), clamped.
float db_to_y(float gain_db);

}  // namespace ambrisk

#pragma once

// Note names with their octave, as keys and zones show them: note 60 is "C4", 61 "C#4", 0 "C-1". Pure.

#include <cstdint>
#include <string>

namespace ambrisk {

std::string note_name_with_octave(std::uint8_t note);

}  // namespace ambrisk

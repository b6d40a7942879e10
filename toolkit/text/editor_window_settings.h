#pragma once
// What an editor window is opened with: the fonts to register, the default font and text size.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "toolkit/font.h"

namespace toolkit {

// A face registered under an explicit family and weight, never under the name inside the file.
// The bytes must outlive every registry built from them.
struct FontSource {
  std::string family;
  FontWeight weight = FontWeight::Normal;
  std::span<const std::uint8_t> bytes;
};

struct EditorWindowSettings {
  std::vector<FontSource> fonts;
  Font default_font;
  float default_text_size = 16.0f;
};

}  // namespace toolkit

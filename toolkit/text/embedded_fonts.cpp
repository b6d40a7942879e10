#include "toolkit/text/embedded_fonts.h"

#include <cstddef>

namespace toolkit {
namespace embedded {
// Defined in the sources CMake generates from the font files.
#define TOOLKIT_EMBEDDED_FONT(symbol)   \
  extern const std::uint8_t symbol[]; \
  extern const std::size_t symbol##_size;
TOOLKIT_EMBEDDED_FONT(geist_regular)
TOOLKIT_EMBEDDED_FONT(geist_medium)
TOOLKIT_EMBEDDED_FONT(geist_semibold)
TOOLKIT_EMBEDDED_FONT(geist_mono_regular)
TOOLKIT_EMBEDDED_FONT(geist_mono_medium)
TOOLKIT_EMBEDDED_FONT(phosphor)
TOOLKIT_EMBEDDED_FONT(dejavu_sans)
#undef TOOLKIT_EMBEDDED_FONT
}  // namespace embedded

namespace {
std::span<const std::uint8_t> bytes_of(const std::uint8_t* data, std::size_t size) { return {data, size}; }
}  // namespace

const std::vector<FontSource>& embedded_fonts() {
  using namespace embedded;
  // The files call themselves "Geist, Geist Medium" and the like: the table, not those names, decides.
  static const std::vector<FontSource> fonts{
      {"Geist", FontWeight::Normal, bytes_of(geist_regular, geist_regular_size)},
      {"Geist", FontWeight::Medium, bytes_of(geist_medium, geist_medium_size)},
      {"Geist", FontWeight::Semibold, bytes_of(geist_semibold, geist_semibold_size)},
      {"Geist Mono", FontWeight::Normal, bytes_of(geist_mono_regular, geist_mono_regular_size)},
      {"Geist Mono", FontWeight::Medium, bytes_of(geist_mono_medium, geist_mono_medium_size)},
      {"Phosphor", FontWeight::Normal, bytes_of(phosphor, phosphor_size)},
  };
  return fonts;
}

std::span<const std::uint8_t> fallback_font_bytes() {
  return bytes_of(embedded::dejavu_sans, embedded::dejavu_sans_size);
}

}  // namespace toolkit

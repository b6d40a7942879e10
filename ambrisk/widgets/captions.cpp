/*
 * Makes the strings that small labels show: upper-cased captions, and fixed codes looked up by a
 * source's number.
 */
#include "ambrisk/widgets/captions.h"

#include <array>

namespace ambrisk {

namespace {

// Indexed by ModSource.
constexpr std::array<std::string_view, 13> kSourceCodes{"E1", "E2", "L1", "L2", "VL", "KT", "MW",
                                                        "PB", "AT", "RN", "BR", "PD", "PL"};

}  // namespace

std::string caption_text(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// The view points at a string literal, so it stays valid; a value past the table gives an empty
// one.
std::string_view mod_source_code(drevolt::ModSource source) {
  const auto index = static_cast<std::size_t>(source);
  return index < kSourceCodes.size() ? kSourceCodes[index] : std::string_view{};
}

}  // namespace ambrisk

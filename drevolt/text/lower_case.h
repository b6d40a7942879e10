#pragma once
#include <string>
#include <string_view>

namespace drevolt {

// `text` (UTF-8) in lower case by the Unicode lower-case mapping: every code point's simple
// mapping, and "İ" (U+0130) to "i" with a combining dot above as the full mapping has it. The
// context rule that writes a word-final capital sigma as "ς" is not applied ("σ" is written).
// Malformed bytes are copied unchanged.
std::string to_lower_case(std::string_view text);

}  // namespace drevolt

#pragma once
#include <string_view>
#include <vector>

namespace drevolt {

// Unicode white space (the White_Space property), on UTF-8 text. Malformed bytes are never
// white space.
bool is_white_space(char32_t code_point);

// `text` without its leading and trailing white space.
std::string_view trim_white_space(std::string_view text);

// The words of `text`: the pieces between runs of white space; leading and trailing white
// space yields no word, so a text of white space only has none.
std::vector<std::string_view> split_white_space(std::string_view text);

}  // namespace drevolt

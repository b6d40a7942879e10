#pragma once
#include <string>
#include <string_view>

namespace framework {

// X's STRING target is ISO Latin-1. Characters beyond it and malformed UTF-8 become '?'.
std::string utf8_to_latin1(std::string_view utf8);

}  // namespace framework

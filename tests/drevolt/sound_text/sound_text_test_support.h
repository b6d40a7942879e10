/*
 * Edits sound texts line by line for the tests: a text is split, the line of one key is swapped or
 * dropped, and the rest is joined again with a line feed after each line.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace drevolt::testing {

inline std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t end = text.find('\n', begin);
    // Without a further line feed the length is oversized, and substr cuts it to the rest of the
    // text.
    lines.emplace_back(text.substr(begin, end - begin));
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  return lines;
}

// `text` with the line of `key` replaced by `line` (removed when `line` is empty).
inline std::string with_line(std::string_view text, std::string_view key, std::string_view line) {
  std::string result;
  // The " = " keeps "vibrato" from also matching "vibrato_fast".
  const std::string prefix = std::string(key) + " = ";
  for (const std::string& old_line : split_lines(text)) {
    if (!old_line.starts_with(prefix)) {
      result += old_line + "\n";
    } else if (!line.empty()) {
      result += std::string(line) + "\n";
    }
  }
  return result;
}

inline std::string without_line(std::string_view text, std::string_view key) { return with_line(text, key, ""); }

}  // namespace drevolt::testing

/*
 * Reads the opening page from the environment, with the organ page as the fallback.
 */
#include "src/editor/editor_page.h"

#include <charconv>
#include <cstdlib>

namespace vornikel {

EditorPage parse_page(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || text.front() < '0' || text.front() > '9') return 0;
  EditorPage page = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), page);
  // from_chars stops at the first non-digit without an error, so the end test is what rejects
  // "1x".
  if (status != std::errc() || end != text.data() + text.size()) return 0;
  return page;
}

EditorPage initial_page_from_env() {
  const char* value = std::getenv("SYNTH_PAGE");
  return value == nullptr ? 0 : parse_page(value);
}

}  // namespace vornikel

/*
 * Shapes lines through a cache and measures by reading the same cached line. A repeated request
 * costs one key build and one lookup. shape() is const yet changes the mutable map, so even
 * measuring can drop lines handed out before.
 */
#include "toolkit/text/text_engine.h"

#include <cmath>
#include <cstring>

#include "toolkit/text/text_placement.h"
#include "toolkit/text/text_shaper.h"

namespace toolkit {
namespace {

// One key for (text, family, weight, size): the size's bits, the weight, the family, a separator
// that no family holds, then the text.
std::string cache_key(std::string_view text, const Font& font, float size) {
  std::string key;
  key.reserve(sizeof size + 2 + font.family.size() + text.size());
  char size_bytes[sizeof size];
  std::memcpy(size_bytes, &size, sizeof size);
  key.append(size_bytes, sizeof size);
  key.push_back(static_cast<char>(font.weight));
  key.append(font.family);
  key.push_back('\0');
  key.append(text);
  return key;
}

}  // namespace

TextEngine::TextEngine(const EditorWindowSettings& settings)
    : faces_(settings), default_font_(settings.default_font), default_text_size_(settings.default_text_size) {}

const ShapedText& TextEngine::shape(std::string_view text, const Font& font, float size) const {
  std::string key = cache_key(text, font, size);
  if (auto found = shaped_.find(key); found != shaped_.end()) return found->second;
  // Reached only on a miss, so a hit leaves earlier references alone. The clear ends them all; a
  // plain insert does not, as unordered_map elements stay put on a rehash.
  if (shaped_.size() >= kMaxShapedLines) shaped_.clear();
  return shaped_.emplace(std::move(key), shape_text(faces_, text, font, size)).first->second;
}

TextMetrics TextEngine::measure(std::string_view text, const Font& font, float size, float line_height) const {
  const ShapedText& line = shape(text, font, size);
  const float height = line_box_height(line.size, line_height);
  // The width is the pen advance, not the ink box; an infinite or NaN factor gives height 0.
  return {line.advance, std::isfinite(height) ? height : 0.0f};
}

}  // namespace toolkit

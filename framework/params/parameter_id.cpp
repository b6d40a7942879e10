/*
 * Hashes id texts into 31-bit numbers and looks through a list for two texts that share one.
 */
#include "framework/params/parameter_id.h"

#include <algorithm>

namespace framework {

uint32_t numeric_parameter_id(std::string_view id) {
  constexpr uint32_t kOffsetBasis = 2166136261u;
  constexpr uint32_t kPrime = 16777619u;
  uint32_t hash = kOffsetBasis;
  for (char c : id) {
    hash ^= static_cast<uint8_t>(c);
    hash *= kPrime;
  }
  return hash & 0x7fffffffu;
}

std::optional<std::pair<size_t, size_t>> find_numeric_id_collision(const std::vector<std::string_view>& ids) {
  std::vector<std::pair<uint32_t, size_t>> sorted;
  sorted.reserve(ids.size());
  for (size_t i = 0; i < ids.size(); ++i) sorted.emplace_back(numeric_parameter_id(ids[i]), i);
  // Sorting by hash, then by list index, puts equal hashes side by side with the lower index
  // first.
  std::sort(sorted.begin(), sorted.end());
  std::optional<std::pair<size_t, size_t>> first;
  for (size_t i = 1; i < sorted.size(); ++i) {
    if (sorted[i].first != sorted[i - 1].first) continue;
    const std::pair<size_t, size_t> pair{sorted[i - 1].second, sorted[i].second};
    // The walk goes in hash order, so the pair earliest in the list has to be kept by comparison.
    if (!first || pair < *first) first = pair;
  }
  return first;
}

}  // namespace framework

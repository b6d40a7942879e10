#pragma once
#include <cstdint>

namespace drevolt {

// The two organ models; the variant index is what parameters and records store.
enum class OrganModel : uint8_t { Continental = 0, Compact = 1 };
// The Compact's bass section level.
enum class BassLevel : uint8_t { P = 0, Mf = 1, F = 2 };

}  // namespace drevolt

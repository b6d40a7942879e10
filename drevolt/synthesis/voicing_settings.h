#pragma once
// One sample's voicing: the variant says which organ model sounds.
#include <variant>

#include "drevolt/synthesis/compact/compact_voicing.h"
#include "drevolt/synthesis/continental/continental_voicing.h"

namespace drevolt {

using VoicingSettings = std::variant<ContinentalVoicing, CompactVoicing>;

}  // namespace drevolt

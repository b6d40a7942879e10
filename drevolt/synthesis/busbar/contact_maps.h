#pragma once
// Which tones each contact of a key gates onto which busbar, per organ section. Every tap has
// gain 1; a tone outside the generator's nine octaves gives no tap.
#include <cstddef>

#include "drevolt/synthesis/busbar/contact_taps.h"

namespace drevolt {

// Continental, key 0 = MIDI note 36. Rows 0..2: the 16', 8' and 4' tones on busbars 0..2;
// row 3 and above: the mixture tones n+19, n+24, n+28, n+36 on busbars 3..6.
ContactTaps key_contacts(std::size_t key, std::size_t row);

// Compact manual, key 0 = MIDI note 48. Row r (above 2 counts as 2) is footage n-12, n, n+12 on
// busbar 4r + key group, the groups being keys 0..11, 12..23, 24..35 and 36..48.
ContactTaps compact_manual_contacts(std::size_t key, std::size_t row);

// Compact bass, key 0 = MIDI note 36: every row taps the key's own tone onto busbar 0.
ContactTaps compact_bass_contacts(std::size_t key, std::size_t row);

}  // namespace drevolt

/*
 * Pairs each key section with its contact map, handing the section's own tag and row count to the
 * shared base constructor.
 */
#include "drevolt/synthesis/busbar/manual_sections.h"

#include "drevolt/synthesis/busbar/contact_maps.h"

namespace drevolt {

ContinentalManual::ContinentalManual() : ManualKeys(key_contacts, kTag, kRows) {}

CompactManual::CompactManual() : ManualKeys(compact_manual_contacts, kTag, kRows) {}

CompactBass::CompactBass() : ManualKeys(compact_bass_contacts, kTag, kRows) {}

}  // namespace drevolt

/*
 * Hands out URI numbers, directly or through a C callback that gets the table as its handle.
 */
#include "bench/peers/urid_table.h"

namespace bench {

UridTable::UridTable() : map_feature_{this, &UridTable::map_uri} {}

LV2_URID UridTable::map(const char* uri) {
  // Used only when the URI is new; a known one keeps its id.
  const auto next = static_cast<LV2_URID>(ids_.size() + 1);
  return ids_.try_emplace(uri, next).first->second;
}

LV2_URID UridTable::map_uri(LV2_URID_Map_Handle handle, const char* uri) {
  return static_cast<UridTable*>(handle)->map(uri);
}

}  // namespace bench

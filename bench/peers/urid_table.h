#pragma once
#include <lv2/urid/urid.h>

#include <string>
#include <unordered_map>

namespace bench {

// The host's URI-to-number table behind the URID map feature; ids start at 1 and never change.
class UridTable {
 public:
  UridTable();
  UridTable(const UridTable&) = delete;  // the feature points at this object
  UridTable& operator=(const UridTable&) = delete;

  LV2_URID map(const char* uri);
  LV2_URID_Map* map_feature() { return &map_feature_; }

 private:
  static LV2_URID map_uri(LV2_URID_Map_Handle handle, const char* uri);

  std::unordered_map<std::string, LV2_URID> ids_;
  LV2_URID_Map map_feature_;
};

}  // namespace bench

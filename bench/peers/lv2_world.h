#pragma once
#include <lilv/lilv.h>

namespace bench {

// The LV2 plug-ins installed on this system, discovered once for the whole run.
class Lv2World {
 public:
  Lv2World();
  ~Lv2World();
  Lv2World(const Lv2World&) = delete;
  Lv2World& operator=(const Lv2World&) = delete;

  // nullptr when no installed plug-in has this URI.
  const LilvPlugin* find(const char* uri) const;
  LilvWorld* world() const { return world_; }

 private:
  LilvWorld* world_;
};

}  // namespace bench

/*
 * Owns a lilv world, filled once on construction; plug-in pointers from find() belong to it and
 * must not be used after it is destroyed.
 */
#include "bench/peers/lv2_world.h"

namespace bench {

Lv2World::Lv2World() : world_(lilv_world_new()) { lilv_world_load_all(world_); }

Lv2World::~Lv2World() { lilv_world_free(world_); }

const LilvPlugin* Lv2World::find(const char* uri) const {
  LilvNode* node = lilv_new_uri(world_, uri);
  const LilvPlugin* plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world_), node);
  lilv_node_free(node);
  return plugin;
}

}  // namespace bench

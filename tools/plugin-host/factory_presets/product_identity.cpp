/*
 * Matches the id a plug-in reports against the product's own descriptor, in the form its standard
 * uses; any other standard gives false.
 */
#include "tools/plugin-host/factory_presets/product_identity.h"

#include "src/identity.h"
#include "tools/plugin-host/vst3/class_id_text.h"

namespace plugin_host {

bool is_this_product(const PluginInfo& info) {
  const framework::PluginDescriptor& product = vornikel::plugin_descriptor();
  if (info.standard == "CLAP") return info.id == product.id;
  return info.standard == "VST3" && info.id == vst3_class_id_text(product.vst3_class_id);
}

}  // namespace plugin_host

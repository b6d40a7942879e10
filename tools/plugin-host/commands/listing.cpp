/*
 * Loads a plug-in and prints its identity and ports, then its parameters, then for this product
 * its factory presets. Every failure to load ends in report before anything is printed on standard
 * output.
 */
#include "tools/plugin-host/commands/listing.h"

#include <cstdio>
#include <map>
#include <memory>

#include "tools/plugin-host/commands/command_failure.h"
#include "tools/plugin-host/describe.h"
#include "tools/plugin-host/factory_presets/product_identity.h"
#include "tools/plugin-host/factory_presets/product_names.h"
#include "tools/plugin-host/load_plugin.h"

namespace plugin_host {

int list_plugin(const std::string& plugin_path) {
  std::string error;
  const std::unique_ptr<LoadedPlugin> plugin = load_plugin(plugin_path, error);
  if (plugin == nullptr) return report(failed(error));
  const bool product = is_this_product(plugin->info());
  std::fputs(describe(plugin->info()).c_str(), stdout);
  // Another plug-in gets an empty map, so no id of its own that happens to match is labelled with
  // this product's text.
  const std::map<uint32_t, std::string> id_texts = product ? parameter_id_texts() : std::map<uint32_t, std::string>{};
  std::fputs(describe_parameters(plugin->info(), id_texts).c_str(), stdout);
  if (product) std::fputs(describe_presets(factory_preset_names()).c_str(), stdout);
  return static_cast<int>(ExitStatus::Succeeded);
}

}  // namespace plugin_host

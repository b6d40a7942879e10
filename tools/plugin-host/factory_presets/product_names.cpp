/*
 * Builds the listing's name tables afresh on each call, from a temporary parameter set and the
 * preset table.
 */
#include "tools/plugin-host/factory_presets/product_names.h"

#include "drevolt/presets/factory_preset.h"
#include "framework/params/parameter_id.h"
#include "src/params/vornikel_params.h"

namespace plugin_host {

std::map<uint32_t, std::string> parameter_id_texts() {
  vornikel::VornikelParams params;
  std::map<uint32_t, std::string> texts;
  for (const framework::ParameterRow& row : params.list_parameters()) {
    // If two id texts gave the same number, emplace would keep the first.
    texts.emplace(framework::numeric_parameter_id(row.id), row.id);
  }
  return texts;
}

std::vector<std::string> factory_preset_names() {
  std::vector<std::string> names;
  // Pushed in index order, so a name's position is its preset number.
  for (uint8_t i = 0; i < drevolt::FactoryPreset::count; ++i) names.emplace_back(drevolt::FactoryPreset::name(i));
  return names;
}

}  // namespace plugin_host

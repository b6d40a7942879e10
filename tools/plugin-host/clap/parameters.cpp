/*
 * Turns a plug-in's params extension into the host's own descriptions, one get_info call per
 * index, with the flag bits spelled out as names. A parameter whose get_info fails is left out, so
 * positions in the result need not match the plug-in's indices.
 */
#include "tools/plugin-host/clap/parameters.h"

#include <utility>

#include "framework/clap/abi/params.h"

namespace plugin_host {

namespace abi = framework::clap;

namespace {

// Names come in the table's order, and bits outside the table are ignored: stepped and automatable
// set together give "automatable", "stepped".
std::vector<std::string> flag_names(uint32_t flags) {
  std::vector<std::string> names;
  const std::pair<uint32_t, const char*> known[] = {{abi::CLAP_PARAM_IS_AUTOMATABLE, "automatable"},
                                                    {abi::CLAP_PARAM_IS_STEPPED, "stepped"},
                                                    {abi::CLAP_PARAM_IS_ENUM, "enum"},
                                                    {abi::CLAP_PARAM_IS_HIDDEN, "hidden"},
                                                    {abi::CLAP_PARAM_IS_BYPASS, "bypass"}};
  for (const auto& [bit, name] : known) {
    if ((flags & bit) != 0) names.emplace_back(name);
  }
  return names;
}

}  // namespace

std::vector<ParameterDescription> clap_parameters(const abi::clap_plugin* plugin) {
  const auto* params = static_cast<const abi::clap_plugin_params*>(plugin->get_extension(plugin, abi::CLAP_EXT_PARAMS));
  std::vector<ParameterDescription> result;
  if (params == nullptr) return result;
  for (uint32_t i = 0; i < params->count(plugin); ++i) {
    abi::clap_param_info info{};
    if (!params->get_info(plugin, i, &info)) continue;
    // Starts empty because value_to_text's result is not checked: if the plug-in writes nothing,
    // the default value's text is empty.
    char text[256] = "";
    params->value_to_text(plugin, info.id, info.default_value, text, sizeof text);
    result.push_back({info.id, info.name, info.module, info.min_value, info.max_value, info.default_value, text,
                      flag_names(info.flags)});
  }
  return result;
}

}  // namespace plugin_host

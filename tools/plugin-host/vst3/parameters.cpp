/*
 * Turns a controller's parameters into the host's descriptions, with plain values for minimum,
 * maximum and default. The component's units are read first into a map from id to path, which then
 * places each parameter. Parameters or units whose info is refused are skipped.
 */
#include "tools/plugin-host/vst3/parameters.h"

#include <map>

#include "framework/vst3/abi/iunit_info.h"
#include "framework/vst3/text.h"

namespace plugin_host {
namespace {

std::string utf8(const vst3::char16* text, size_t capacity) { return framework::vst3::utf8_text(text, capacity); }

// Each unit's path of names from the root down ("" for the root).
std::map<vst3::UnitID, std::string> unit_paths(vst3::IComponent& component) {
  std::map<vst3::UnitID, std::string> paths;
  void* obj = nullptr;
  // Without unit information the map stays empty, and every parameter gets the empty path.
  if (component.queryInterface(vst3::IUnitInfo::iid.data(), &obj) != vst3::kResultOk) return paths;
  auto* units = static_cast<vst3::IUnitInfo*>(obj);
  // Parents come before their children in the plug-in's list.
  for (int32_t i = 0; i < units->getUnitCount(); ++i) {
    vst3::UnitInfo unit{};
    if (units->getUnitInfo(i, unit) != vst3::kResultOk) continue;
    // Builds on the parent's finished path: "Osc" under the root gives "Osc", and "Pitch" under
    // that gives "Osc/Pitch". A parent not yet in the map counts as the root.
    const std::string parent = paths.count(unit.parentUnitId) == 1 ? paths[unit.parentUnitId] : "";
    paths[unit.id] = unit.id == vst3::kRootUnitId ? "" : parent + (parent.empty() ? "" : "/") + utf8(unit.name, 128);
  }
  units->release();
  return paths;
}

std::vector<std::string> flag_names(const vst3::ParameterInfo& info) {
  std::vector<std::string> names;
  if ((info.flags & vst3::ParameterInfo::kCanAutomate) != 0) names.emplace_back("automatable");
  // A step count of 0 means a continuous parameter.
  if (info.stepCount > 0) names.emplace_back("stepped");
  if ((info.flags & vst3::ParameterInfo::kIsList) != 0) names.emplace_back("list");
  if ((info.flags & vst3::ParameterInfo::kIsHidden) != 0) names.emplace_back("hidden");
  if ((info.flags & vst3::ParameterInfo::kIsBypass) != 0) names.emplace_back("bypass");
  return names;
}

}  // namespace

std::vector<ParameterDescription> vst3_parameters(vst3::IComponent& component, vst3::IEditController& controller) {
  std::map<vst3::UnitID, std::string> paths = unit_paths(component);
  std::vector<ParameterDescription> result;
  for (int32_t i = 0; i < controller.getParameterCount(); ++i) {
    vst3::ParameterInfo info{};
    if (controller.getParameterInfo(i, info) != vst3::kResultOk) continue;
    // Zeroed, so if the controller writes no text the default reads as empty.
    vst3::String128 text{};
    controller.getParamStringByValue(info.id, info.defaultNormalizedValue, text);
    const std::string units = utf8(info.units, 128);
    // An unknown unit id gives an empty path, since the map's operator[] inserts one. Normalized 0
    // and 1 give the plain range; a default text "-6.0" with units "dB" becomes "-6.0 dB".
    result.push_back({info.id, utf8(info.title, 128), paths[info.unitId], controller.normalizedParamToPlain(info.id, 0.0),
                      controller.normalizedParamToPlain(info.id, 1.0),
                      controller.normalizedParamToPlain(info.id, info.defaultNormalizedValue),
                      utf8(text, 128) + (units.empty() ? "" : " " + units), flag_names(info)});
  }
  return result;
}

}  // namespace plugin_host

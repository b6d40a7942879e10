#pragma once
// The names the render command takes beside the numbers a plug-in reports, for the listing:
// Vornikel's parameter id texts (`--param`) and its factory presets (`--preset`).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace plugin_host {

// Each parameter's id text (e.g. "fx_delay_mix") under the numeric id the hosts see.
std::map<uint32_t, std::string> parameter_id_texts();
// The factory presets' display names, by number.
std::vector<std::string> factory_preset_names();

}  // namespace plugin_host

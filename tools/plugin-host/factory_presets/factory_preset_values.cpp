/*
 * Turns a preset's name or number into the parameter values that set it. The text is resolved to
 * an index, the preset's sound is expressed as changes against a fresh parameter set, and each
 * change becomes a numeric id with a plain value. That parameter set lives for one call, and
 * changes are matched to their rows by address within it.
 */
#include "tools/plugin-host/factory_presets/factory_preset_values.h"

#include <charconv>
#include <cctype>

#include "drevolt/presets/factory_preset.h"
#include "framework/params/parameter_id.h"
#include "src/params/vornikel_params.h"
#include "src/preset_param_changes.h"

namespace plugin_host {
namespace {

bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values, which a plain char above 127 can be, hence the
    // casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::optional<uint8_t> preset_index(std::string_view name_or_number) {
  unsigned number = 0;
  const char* end = name_or_number.data() + name_or_number.size();
  const auto [last, status] = std::from_chars(name_or_number.data(), end, number);
  // Only text that is a number to its last character counts as one: "12" gives 12, while "12a"
  // stops at the a and is looked up as a name.
  if (status == std::errc() && last == end) {
    if (number < drevolt::FactoryPreset::count) return static_cast<uint8_t>(number);
    return std::nullopt;
  }
  for (uint8_t i = 0; i < drevolt::FactoryPreset::count; ++i) {
    if (same_letters(drevolt::FactoryPreset::name(i), name_or_number)) return i;
  }
  return std::nullopt;
}

// The numeric id of the row that holds `parameter`.
uint32_t numeric_id_of(const framework::Parameter& parameter, const std::vector<framework::ParameterRow>& rows) {
  for (const framework::ParameterRow& row : rows) {
    // Compared by address, so `rows` must list the same parameter set the change refers to; a
    // copy's rows would match nothing and give 0.
    if (&row.ref.parameter() == &parameter) return framework::numeric_parameter_id(row.id);
  }
  return 0;
}

}  // namespace

std::optional<std::vector<ParameterValue>> factory_preset_values(std::string_view name_or_number, std::string& error) {
  const std::optional<uint8_t> index = preset_index(name_or_number);
  if (!index) {
    error = "no factory preset \"" + std::string(name_or_number) + "\" (a name, or a number 0 to " +
            std::to_string(drevolt::FactoryPreset::count - 1) + ")";
    return std::nullopt;
  }
  vornikel::VornikelParams params;
  const std::vector<framework::ParameterRow> rows = params.list_parameters();
  std::vector<ParameterValue> values;
  for (const drevolt::ParameterChange& change :
       vornikel::preset_param_changes(drevolt::FactoryPreset::sound(*index), params, *index)) {
    const framework::Parameter& parameter = change.ref.parameter();
    values.push_back({numeric_id_of(parameter, rows), parameter.unnormalize(change.normalized)});
  }
  return values;
}

}  // namespace plugin_host

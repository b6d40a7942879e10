/*
 * Forms the ids, group paths and persisted keys of nested arrays and groups, and takes the keys
 * apart again on load. The append functions add an element suffix or a group prefix to what the
 * nested part has already built, so deeper nesting composes from the inside out. On load,
 * element_fields and group_fields work from the outside in, picking the matching keys and cutting
 * the added text off.
 */
#include "framework/params/parameter_set.h"

#include "framework/logging/logger.h"

namespace framework {

namespace {

std::string element_suffix(size_t n) { return "_" + std::to_string(n); }

bool ends_with(std::string_view text, std::string_view suffix) {
  // The length test must come first: for a shorter text the subtraction would wrap and substr
  // would throw.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

void append_array_element(std::vector<ParameterRow>& rows, std::vector<ParameterRow> element_rows,
                          std::string_view array_name, size_t n) {
  const std::string element_group = std::string(array_name) + " " + std::to_string(n);
  for (ParameterRow& row : element_rows) {
    row.id += element_suffix(n);
    row.group_path = row.group_path.empty() ? element_group : element_group + "/" + row.group_path;
    rows.push_back(std::move(row));
  }
}

void append_group(std::vector<ParameterRow>& rows, std::vector<ParameterRow> group_rows, std::string_view prefix,
                  std::string_view name) {
  for (ParameterRow& row : group_rows) {
    row.id = std::string(prefix) + row.id;
    row.group_path = row.group_path.empty() ? std::string(name) : std::string(name) + "/" + row.group_path;
    rows.push_back(std::move(row));
  }
}

void append_element_fields(PersistedFields& fields, const PersistedFields& element_fields, size_t n) {
  // An entry already stored under the resulting key is overwritten.
  for (const auto& [key, value] : element_fields) fields[key + element_suffix(n)] = value;
}

void append_group_fields(PersistedFields& fields, const PersistedFields& group_fields, std::string_view prefix) {
  for (const auto& [key, value] : group_fields) fields[std::string(prefix) + key] = value;
}

PersistedFields element_fields(const PersistedFields& fields, size_t n) {
  const std::string suffix = element_suffix(n);
  PersistedFields result;
  for (const auto& [key, value] : fields) {
    // The underscore in the suffix keeps element 1 from taking "gain_11". For element 2,
    // "gain_1_2" becomes "gain_1", which an inner array can match in turn.
    if (ends_with(key, suffix)) result.emplace(key.substr(0, key.size() - suffix.size()), value);
  }
  return result;
}

PersistedFields group_fields(const PersistedFields& fields, std::string_view prefix) {
  PersistedFields result;
  for (const auto& [key, value] : fields) {
    if (key.starts_with(prefix)) result.emplace(key.substr(prefix.size()), value);
  }
  return result;
}

void log_unknown_fields(const PersistedFields& fields, std::string_view log_target) {
  for (const auto& entry : fields) {
    log::trace(log_target, "Unknown serialized field name: " + entry.first +
                               " (this may not be accurate when using nested param structs)");
  }
}

}  // namespace framework

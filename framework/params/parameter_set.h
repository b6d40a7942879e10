#pragma once
// The interface a product's parameter tree offers the framework, and the rules by which nested
// arrays and nested groups form their ids, group paths and persisted fields.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/params/parameter_ref.h"

namespace framework {

// One row of the list: the id text, the parameter, and the group path ("" at top level,
// components joined with "/").
struct ParameterRow {
  std::string id;
  ParameterRef ref;
  std::string group_path;
};

// Persisted fields beyond parameter values: key text -> value text, ordered by key bytes.
using PersistedFields = std::map<std::string, std::string>;

// Main thread only: listing and the fields read the tree's fixed structure, never the values.
class ParameterSet {
 public:
  virtual ~ParameterSet() = default;
  // The rows of the whole tree in the host's order; the same on every call.
  virtual std::vector<ParameterRow> list_parameters() = 0;
  virtual PersistedFields save_fields() const = 0;
  // Restores the fields it knows and logs the others; never fails.
  virtual void load_fields(const PersistedFields& fields) = 0;
};

// Appends element n (from 1) of a nested array named `array_name`: "slider" becomes "slider_1",
// an empty group path becomes "Continental sliders 1", another path p becomes
// "Continental sliders 1/p".
void append_array_element(std::vector<ParameterRow>& rows, std::vector<ParameterRow> element_rows,
                          std::string_view array_name, size_t n);
// Appends a nested group: ids get `prefix` in front, group paths become "name" or "name/p".
void append_group(std::vector<ParameterRow>& rows, std::vector<ParameterRow> group_rows, std::string_view prefix,
                  std::string_view name);

// Builds the N elements of a nested array in place (parameters cannot move): element n is
// make(n), n counted from 1.
template <typename Element, size_t N, typename Make>
std::array<Element, N> make_elements(Make make) {
  return [&make]<size_t... I>(std::index_sequence<I...>) {
    return std::array<Element, N>{make(I + 1)...};
  }(std::make_index_sequence<N>{});
}

template <typename Element, size_t N>
void append_array(std::vector<ParameterRow>& rows, std::array<Element, N>& elements, std::string_view array_name) {
  for (size_t n = 1; n <= N; ++n) append_array_element(rows, elements[n - 1].list_parameters(), array_name, n);
}

// save_fields: element n's keys get "_n" appended; a group's keys get its prefix in front.
void append_element_fields(PersistedFields& fields, const PersistedFields& element_fields, size_t n);
void append_group_fields(PersistedFields& fields, const PersistedFields& group_fields, std::string_view prefix);

template <typename Element, size_t N>
void append_array_fields(PersistedFields& fields, const std::array<Element, N>& elements) {
  for (size_t n = 1; n <= N; ++n) append_element_fields(fields, elements[n - 1].save_fields(), n);
}

// load_fields: the entries for element n (keys ending in "_n", suffix removed) and for a group
// (keys starting with its prefix, prefix removed). One entry may go to several routes.
PersistedFields element_fields(const PersistedFields& fields, size_t n);
PersistedFields group_fields(const PersistedFields& fields, std::string_view prefix);

template <typename Element, size_t N>
void load_array_fields(std::array<Element, N>& elements, const PersistedFields& fields) {
  for (size_t n = 1; n <= N; ++n) elements[n - 1].load_fields(element_fields(fields, n));
}

// A set with no fields of its own logs every entry it is given, in key order, at trace level with
// its module's log target.
void log_unknown_fields(const PersistedFields& fields, std::string_view log_target);

}  // namespace framework

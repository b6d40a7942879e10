/*
 * Turns the parameter values and the set's persisted fields into one JSON text and back. Loading
 * has two phases: read_document checks the whole document and collects what it finds in a staging
 * vector and a field map, and load_state touches the parameters only once nothing has rejected it.
 * The reason for a rejection travels up as an optional string, where none means success, and
 * reject logs it.
 */
#include "framework/state/saved_state.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "framework/logging/logger.h"

namespace framework {

namespace {

using nlohmann::json;

constexpr std::string_view kLogTarget = "framework::saved_state";

// Wraps the value in an object whose one key names its type, which read_value checks against the
// parameter's kind. An enum is stored by its variant's id rather than its index, so reordering the
// variants does not change what a saved state means.
json value_json(const Parameter& p) {
  const float plain = p.plain();
  switch (p.kind()) {
    case ParameterKind::Float:
      // Every float is exactly a double, and the double's text reads back to it exactly.
      return {{"f32", static_cast<double>(plain)}};
    case ParameterKind::Int:
      return {{"i32", static_cast<int32_t>(plain)}};
    case ParameterKind::Bool:
      return {{"bool", plain >= 0.5f}};
    case ParameterKind::Enum:
      return {{"string", static_cast<const EnumParameter&>(p).variant_id(static_cast<int32_t>(plain))}};
  }
  return {};
}

// A checked value waiting to be applied: `index` is the parameter's row in the services, `plain`
// is ready for set_plain.
struct StagedValue {
  size_t index;
  float plain;
};

// The value of a one-member object {"tag": value}, or null for any other shape.
const json* tagged_member(const json& value, const char* tag) {
  // Exactly one member is required, so {"f32": 1, "i32": 1} is refused rather than one of the two
  // being picked.
  if (!value.is_object() || value.size() != 1) return nullptr;
  const auto it = value.find(tag);
  return it == value.end() ? nullptr : &*it;
}

// Clamps as a double first, because casting a double beyond float's range is undefined: 1e300
// becomes max_plain before the cast. The parameter's own clamp_plain then decides on the float.
float clamped_plain(const Parameter& p, double value) {
  return p.clamp_plain(static_cast<float>(std::clamp(value, static_cast<double>(p.min_plain()),
                                                     static_cast<double>(p.max_plain()))));
}

// The parser keeps non-negative integers as unsigned. Read as int64_t, 18446744073709551615 would
// turn into -1 and clamp towards the minimum instead of the maximum.
double integer_value(const json& number) {
  if (number.is_number_unsigned()) return static_cast<double>(number.get<uint64_t>());
  return static_cast<double>(number.get<int64_t>());
}

// Reads the value of a known parameter into `staged`, or skips it (an enum id naming no variant).
// Returns the reason when the value rejects the whole state.
std::optional<std::string> read_value(const std::string& id, size_t index, const Parameter& p, const json& value,
                                      std::vector<StagedValue>& staged) {
  const auto wrong = [&id](const char* expected) {
    return "the value of \"" + id + "\" is not " + expected;
  };
  switch (p.kind()) {
    case ParameterKind::Float: {
      const json* number = tagged_member(value, "f32");
      // Integers count as numbers here, so {"f32": 1} is accepted.
      if (!number || !number->is_number()) return wrong("{\"f32\": number}");
      const double plain = number->get<double>();
      // Checked before the clamp, since std::clamp would let a NaN through.
      if (!std::isfinite(plain)) return "the value of \"" + id + "\" is not finite";
      staged.push_back({index, clamped_plain(p, plain)});
      return std::nullopt;
    }
    case ParameterKind::Int: {
      const json* number = tagged_member(value, "i32");
      // The test is on the JSON type, not the value: 3 passes, 3.0 is refused.
      if (!number || !number->is_number_integer()) return wrong("{\"i32\": integer}");
      staged.push_back({index, clamped_plain(p, integer_value(*number))});
      return std::nullopt;
    }
    case ParameterKind::Bool: {
      const json* flag = tagged_member(value, "bool");
      if (!flag || !flag->is_boolean()) return wrong("{\"bool\": true or false}");
      staged.push_back({index, flag->get<bool>() ? 1.0f : 0.0f});
      return std::nullopt;
    }
    case ParameterKind::Enum: {
      const json* text = tagged_member(value, "string");
      if (!text || !text->is_string()) return wrong("{\"string\": variant id}");
      const std::string& variant = text->get_ref<const std::string&>();
      if (const auto variant_index = static_cast<const EnumParameter&>(p).index_of_id(variant)) {
        staged.push_back({index, static_cast<float>(*variant_index)});
      } else {
        // Nothing is staged and no reason is returned, so this parameter keeps its value while the
        // rest of the state still loads.
        log::warn(kLogTarget, "state: \"" + id + "\" names no variant \"" + variant + "\"; left unchanged");
      }
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// Reads the whole document into staged values and fields, or returns why it is rejected.
std::optional<std::string> read_document(const ParameterServices& services, const json& document,
                                         std::vector<StagedValue>& staged, PersistedFields& fields) {
  if (!document.is_object()) return "it is not a JSON object";
  // The version has to be a text, but its content is not compared with anything.
  const auto version = document.find("version");
  if (version == document.end() || !version->is_string()) return "it has no \"version\" text";
  const auto params = document.find("params");
  if (params == document.end() || !params->is_object()) return "it has no \"params\" object";
  // Walks the saved ids, not the parameters, so a parameter the document leaves out is never
  // staged and keeps its current value.
  for (const auto& [id, value] : params->items()) {
    const std::optional<size_t> index = services.index_of_text_id(id);
    if (!index) {
      log::trace(kLogTarget, "state: unknown parameter id \"" + id + "\" skipped");
      continue;
    }
    if (auto reason = read_value(id, *index, services.rows()[*index].ref.parameter(), value, staged)) return reason;
  }
  const auto saved_fields = document.find("fields");
  // The fields are optional: without them the map stays empty, and load_state still passes it to
  // load_fields.
  if (saved_fields == document.end()) return std::nullopt;
  if (!saved_fields->is_object()) return "its \"fields\" is not an object";
  for (const auto& [key, value] : saved_fields->items()) {
    if (!value.is_string()) return "the field \"" + key + "\" is not a text";
    fields.emplace(key, value.get<std::string>());
  }
  return std::nullopt;
}

bool reject(std::string_view reason) {
  log::warn(kLogTarget, "state rejected, nothing changed: " + std::string(reason));
  return false;
}

}  // namespace

std::string save_state(const ParameterServices& services, std::string_view version) {
  json params = json::object();
  for (const ParameterRow& row : services.rows()) params[row.id] = value_json(row.ref.parameter());
  json fields = json::object();
  for (const auto& [key, value] : services.set().save_fields()) fields[key] = value;
  const json document = {{"version", std::string(version)}, {"params", std::move(params)}, {"fields", std::move(fields)}};
  // Replace rather than throw on a field text that is not UTF-8.
  return document.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool load_state(ParameterServices& services, std::string_view text) {
  if (text.size() > kMaxStateBytes) {
    return reject(std::to_string(text.size()) + " bytes, above the limit of " + std::to_string(kMaxStateBytes));
  }
  // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
  const json document = json::parse(text.begin(), text.end(), nullptr, false);
  if (document.is_discarded()) return reject("it is not JSON, or it is truncated");
  std::vector<StagedValue> staged;
  PersistedFields fields;
  if (const auto reason = read_document(services, document, staged, fields)) return reject(*reason);

  // Nothing from here on rejects the state. The values are stored before the smoother resets are
  // requested, so that a reset does not settle on an old value, and the changed callback comes
  // last, when parameters and fields are both in place.
  for (const StagedValue& value : staged) services.rows()[value.index].ref->set_plain(value.plain);
  services.request_smoother_resets();
  services.set().load_fields(fields);
  services.notify_changed();
  return true;
}

}  // namespace framework

/*
 * Answers a host's questions about parameters and applies its changes, working on rows listed once
 * from the set at construction. Numeric and text ids are turned into row indices through two
 * lookup tables, and the operations on one parameter take such an index. Doubles from the host
 * pass through plain_from_host or normalized_from_host, which reject non-finite values and clamp
 * the rest, before a parameter sees them. A setter whose parameter accepts the value then runs the
 * changed callback.
 */
#include "framework/params/parameter_services.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "framework/params/parameter_id.h"

namespace framework {

namespace {

// A host's double as a plain float of the parameter: clamped in double first, so that no value
// outside the float range is ever converted.
std::optional<float> plain_from_host(const Parameter& p, double plain) {
  // Infinities are rejected here rather than clamped to a bound, and NaN has to go because
  // std::clamp would pass it on.
  if (!std::isfinite(plain)) return std::nullopt;
  return static_cast<float>(std::clamp(plain, static_cast<double>(p.min_plain()), static_cast<double>(p.max_plain())));
}

std::optional<float> normalized_from_host(double normalized) {
  if (!std::isfinite(normalized)) return std::nullopt;
  return static_cast<float>(std::clamp(normalized, 0.0, 1.0));
}

}  // namespace

// The set is held by reference and the rows point at its parameters, so it must outlive this
// object.
ParameterServices::ParameterServices(ParameterSet& set) : set_(set), rows_(set.list_parameters()) {
  std::vector<std::string_view> ids;
  for (size_t i = 0; i < rows_.size(); ++i) {
    ids.push_back(rows_[i].id);
    by_numeric_id_.emplace_back(numeric_parameter_id(rows_[i].id), i);
    by_text_id_.emplace(rows_[i].id, i);
  }
  std::sort(by_numeric_id_.begin(), by_numeric_id_.end());
  // The check runs only where assertions are enabled. With duplicates, both lookups would find the
  // lowest index: emplace keeps the first text, and the sort puts lower indices first.
  assert(!find_numeric_id_collision(ids));
}

std::optional<ParameterInfo> ParameterServices::info(size_t index) const {
  if (index >= rows_.size()) return std::nullopt;
  const ParameterRow& row = rows_[index];
  const Parameter& p = row.ref.parameter();
  return ParameterInfo{.id = numeric_parameter_id(row.id),
                       .text_id = row.id,
                       .name = p.name(),
                       .module = row.group_path,
                       .kind = p.kind(),
                       .min = p.min_plain(),
                       .max = p.max_plain(),
                       .default_plain = p.default_plain(),
                       .default_normalized = p.default_normalized(),
                       .flags = p.flags(),
                       .unit = p.unit(),
                       .step_count = p.step_count()};
}

std::optional<size_t> ParameterServices::index_of_numeric_id(uint32_t id) const {
  // Index 0 makes the key the smallest pair with this id, so the search lands on the id's first
  // entry or, when it is absent, on the next larger id or the end.
  const auto it = std::lower_bound(by_numeric_id_.begin(), by_numeric_id_.end(), std::pair<uint32_t, size_t>{id, 0});
  if (it == by_numeric_id_.end() || it->first != id) return std::nullopt;
  return it->second;
}

std::optional<size_t> ParameterServices::index_of_text_id(std::string_view id) const {
  const auto it = by_text_id_.find(id);
  if (it == by_text_id_.end()) return std::nullopt;
  return it->second;
}

std::optional<double> ParameterServices::plain_value(size_t index) const {
  if (index >= rows_.size()) return std::nullopt;
  return rows_[index].ref->plain();
}

std::optional<double> ParameterServices::normalized_value(size_t index) const {
  if (index >= rows_.size()) return std::nullopt;
  return rows_[index].ref->normalized();
}

std::optional<double> ParameterServices::plain_to_normalized(size_t index, double plain) const {
  if (index >= rows_.size()) return std::nullopt;
  const Parameter& p = rows_[index].ref.parameter();
  const std::optional<float> value = plain_from_host(p, plain);
  if (!value) return std::nullopt;
  return p.normalize(*value);
}

std::optional<double> ParameterServices::normalized_to_plain(size_t index, double normalized) const {
  if (index >= rows_.size()) return std::nullopt;
  const std::optional<float> value = normalized_from_host(normalized);
  if (!value) return std::nullopt;
  return rows_[index].ref->unnormalize(*value);
}

std::optional<std::string> ParameterServices::value_text(size_t index, double plain, bool with_unit) const {
  if (index >= rows_.size()) return std::nullopt;
  const Parameter& p = rows_[index].ref.parameter();
  const std::optional<float> value = plain_from_host(p, plain);
  if (!value) return std::nullopt;
  std::string text = p.value_text(p.clamp_plain(*value));
  // A word such as "Off" is not a quantity: "Off Hz" would read as a fault.
  if (with_unit && text.find_first_of("0123456789") != std::string::npos) text += p.unit();
  return text;
}

std::optional<double> ParameterServices::text_to_plain(size_t index, std::string_view text) const {
  if (index >= rows_.size()) return std::nullopt;
  return rows_[index].ref->parse_text(text);
}

bool ParameterServices::set_normalized(size_t index, double normalized) {
  if (index >= rows_.size()) return false;
  const std::optional<float> value = normalized_from_host(normalized);
  // A non-finite value stops at the first test and never reaches the parameter; a false from the
  // parameter also ends the call without a notification.
  if (!value || !rows_[index].ref->set_normalized(*value)) return false;
  notify_changed();
  return true;
}

bool ParameterServices::set_plain(size_t index, double plain) {
  if (index >= rows_.size()) return false;
  const std::optional<float> value = plain_from_host(rows_[index].ref.parameter(), plain);
  if (!value || !rows_[index].ref->set_plain(*value)) return false;
  // Comes after the value is set, so that a read prompted by the callback finds the change.
  notify_changed();
  return true;
}

void ParameterServices::notify_changed() const {
  // Calling an empty std::function throws, and there is no callback until set_changed_callback has
  // been given one.
  if (changed_) changed_();
}

void ParameterServices::set_sample_rate(float sample_rate) {
  for (const ParameterRow& row : rows_) {
    // as_float gives null for the other kinds, so only float parameters receive the rate.
    if (FloatParameter* p = row.ref.as_float()) p->set_sample_rate(sample_rate);
  }
}

void ParameterServices::request_smoother_resets() {
  for (const ParameterRow& row : rows_) row.ref->request_smoother_reset();
}

}  // namespace framework

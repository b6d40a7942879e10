#pragma once
// The host-neutral parameter operations both adapters call: listing, info, values, value texts
// and changes from the host, over a product's ParameterSet.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/params/parameter_set.h"

namespace framework {

// What a host is told about one parameter. Views point into the services' rows.
struct ParameterInfo {
  uint32_t id = 0;              // numeric_parameter_id of text_id
  std::string_view text_id;
  std::string_view name;
  std::string_view module;      // the group path
  ParameterKind kind = ParameterKind::Float;
  double min = 0.0;             // plain units
  double max = 1.0;
  double default_plain = 0.0;
  double default_normalized = 0.0;
  uint32_t flags = 0;
  std::string_view unit;
  uint32_t step_count = 0;      // 0 for continuous parameters
};

// Built once per instance on the main thread, from the set's list (which must have unique ids).
// Index arguments out of range give no value or false. The value operations are lock-free and
// allocation-free (the text ones allocate) and may run on any thread.
class ParameterServices {
 public:
  explicit ParameterServices(ParameterSet& set);

  ParameterSet& set() const { return set_; }
  const std::vector<ParameterRow>& rows() const { return rows_; }
  size_t count() const { return rows_.size(); }

  std::optional<ParameterInfo> info(size_t index) const;
  std::optional<size_t> index_of_numeric_id(uint32_t id) const;
  std::optional<size_t> index_of_text_id(std::string_view id) const;

  std::optional<double> plain_value(size_t index) const;
  std::optional<double> normalized_value(size_t index) const;
  std::optional<double> plain_to_normalized(size_t index, double plain) const;
  std::optional<double> normalized_to_plain(size_t index, double normalized) const;

  // The text of a plain value (clamped into the range first), with the unit appended when asked
  // and the text shows a number ("105 Hz", but "Off"); no text for a value that is not finite.
  std::optional<std::string> value_text(size_t index, double plain, bool with_unit) const;
  // The plain value a typed text names; no value when the text does not parse.
  std::optional<double> text_to_plain(size_t index, std::string_view text) const;

  // A value from the host: outside the range it is clamped, a value that is not finite is ignored
  // (false) and never stored. Each accepted change calls the changed callback.
  bool set_normalized(size_t index, double normalized);
  bool set_plain(size_t index, double plain);

  // Set before the host may change values. Called on the changing thread, the audio thread
  // included: it must neither lock nor allocate (an atomic store of a flag).
  void set_changed_callback(std::function<void()> callback) { changed_ = std::move(callback); }
  void notify_changed() const;

  // Activation, main thread, while the audio thread does not run: the rate of every smoother.
  void set_sample_rate(float sample_rate);
  // Any thread: every smoother jumps to its value at its next step on the audio thread.
  void request_smoother_resets();

 private:
  ParameterSet& set_;
  std::vector<ParameterRow> rows_;
  std::vector<std::pair<uint32_t, size_t>> by_numeric_id_;  // sorted by id
  std::map<std::string, size_t, std::less<>> by_text_id_;
  std::function<void()> changed_;
};

}  // namespace framework

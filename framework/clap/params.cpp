/*
 * Answers a host's parameter calls by finding the instance behind the plug-in pointer and working
 * on its ParameterServices. The calls that name a parameter share two steps: parameters_of yields
 * the services, then index_of turns the host's numeric id into the index the services work with,
 * and a failure at either step makes the call return false. Count and info need no id, since info
 * goes by list position. Flush takes another path and hands both event lists to the wrapper, which
 * applies them.
 */
#include "framework/clap/params.h"

#include <cassert>
#include <optional>
#include <string>

#include "framework/clap/fixed_text.h"
#include "framework/clap/plugin_wrapper.h"
#include "framework/logging/logger.h"

namespace framework::clap {
namespace {

constexpr const char* kTarget = "clap";

// The instance's parameters for a main-thread call, or null (logged) before init.
ParameterServices* parameters_of(const clap_plugin* plugin, const char* call) {
  // The third argument of from stays at its default, so a null plug-in pointer is logged as a
  // warning here, unlike in params_flush.
  const PluginWrapper* wrapper = PluginWrapper::from(plugin, call);
  if (wrapper == nullptr) return nullptr;
  assert(wrapper->threads().is_main_thread());
  if (wrapper->parameters() == nullptr) log::writef(log::Level::Warn, kTarget, "%s: not initialised", call);
  return wrapper->parameters();
}

// The index of a host's parameter id, logged when there is none.
std::optional<size_t> index_of(const ParameterServices& parameters, const char* call, clap_id id) {
  const std::optional<size_t> index = parameters.index_of_numeric_id(id);
  if (!index) log::writef(log::Level::Warn, kTarget, "%s: unknown parameter id %u", call, id);
  return index;
}

uint32_t params_count(const clap_plugin* plugin) noexcept {
  const ParameterServices* parameters = parameters_of(plugin, "params.count");
  // Before init the host sees zero parameters rather than an error, since this call has no way to
  // report one.
  return parameters != nullptr ? static_cast<uint32_t>(parameters->count()) : 0;
}

bool params_get_info(const clap_plugin* plugin, uint32_t index, clap_param_info* out) noexcept {
  const ParameterServices* parameters = parameters_of(plugin, "params.get_info");
  if (parameters == nullptr) return false;
  if (out == nullptr) {
    log::warn(kTarget, "params.get_info: null info");
    return false;
  }
  // The host's record is written only once the index has proved valid, so a refused call leaves it
  // untouched.
  const std::optional<ParameterInfo> info = parameters->info(index);
  if (!info) {
    log::writef(log::Level::Warn, kTarget, "params.get_info: no parameter at index %u", index);
    return false;
  }
  *out = clap_param_info{};
  out->id = info->id;
  out->flags = clap_param_flags(info->kind, info->flags);
  // PlainValueSink finds parameters by numeric id, so the host gets no cookie to send back.
  out->cookie = nullptr;
  copy_text(info->name, out->name);
  copy_text(info->module, out->module);
  out->min_value = info->min;
  out->max_value = info->max;
  out->default_value = info->default_plain;
  return true;
}

bool params_get_value(const clap_plugin* plugin, clap_id id, double* out) noexcept {
  const ParameterServices* parameters = parameters_of(plugin, "params.get_value");
  if (parameters == nullptr || out == nullptr) return false;
  const std::optional<size_t> index = index_of(*parameters, "params.get_value", id);
  if (!index) return false;
  *out = *parameters->plain_value(*index);
  return true;
}

bool params_value_to_text(const clap_plugin* plugin, clap_id id, double value, char* out,
                          uint32_t capacity) noexcept {
  const ParameterServices* parameters = parameters_of(plugin, "params.value_to_text");
  if (parameters == nullptr || out == nullptr || capacity == 0) return false;
  const std::optional<size_t> index = index_of(*parameters, "params.value_to_text", id);
  if (!index) return false;
  // The callback is noexcept, so an exception escaping from the string work would terminate the
  // host's process; it becomes a refusal instead.
  try {
    const std::optional<std::string> text = parameters->value_text(*index, value, true);
    // A text cut short would name another value: refuse instead.
    if (!text || text->size() >= capacity) return false;
    // The size check leaves a byte for the terminator: a text of 5 characters needs a capacity of
    // 6, and a capacity of 5 is refused.
    copy_text(*text, out, capacity);
    return true;
  } catch (...) {
    return false;
  }
}

bool params_text_to_value(const clap_plugin* plugin, clap_id id, const char* text, double* out) noexcept {
  const ParameterServices* parameters = parameters_of(plugin, "params.text_to_value");
  if (parameters == nullptr || text == nullptr || out == nullptr) return false;
  const std::optional<size_t> index = index_of(*parameters, "params.text_to_value", id);
  if (!index) return false;
  try {
    // Text that gives no value for this parameter returns false and leaves the host's variable as
    // it was.
    const std::optional<double> value = parameters->text_to_plain(*index, text);
    if (!value) return false;
    *out = *value;
    return true;
  } catch (...) {
    return false;
  }
}

// Active instances get this call on the audio thread: nothing here logs.
void params_flush(const clap_plugin* plugin, const clap_input_events* in, const clap_output_events* out) noexcept {
  PluginWrapper* wrapper = PluginWrapper::from(plugin, "params.flush", true);
  if (wrapper != nullptr && wrapper->parameters() != nullptr) wrapper->flush(in, out);
}

}  // namespace

// Automatable is the one inverted flag: it is set unless the framework forbids it. An enum gets
// both the stepped and the enum flag, so Enum with flags 0 gives automatable, stepped and enum,
// while Float with kFlagNonAutomatable and kFlagHidden gives hidden alone.
uint32_t clap_param_flags(ParameterKind kind, uint32_t flags) {
  uint32_t result = 0;
  if ((flags & kFlagNonAutomatable) == 0) result |= CLAP_PARAM_IS_AUTOMATABLE;
  if ((flags & kFlagHidden) != 0) result |= CLAP_PARAM_IS_HIDDEN;
  if ((flags & kFlagBypass) != 0) result |= CLAP_PARAM_IS_BYPASS;
  if (kind != ParameterKind::Float) result |= CLAP_PARAM_IS_STEPPED;
  if (kind == ParameterKind::Enum) result |= CLAP_PARAM_IS_ENUM;
  return result;
}

const clap_plugin_params kParams{.count = params_count,
                                 .get_info = params_get_info,
                                 .get_value = params_get_value,
                                 .value_to_text = params_value_to_text,
                                 .text_to_value = params_text_to_value,
                                 .flush = params_flush};

}  // namespace framework::clap

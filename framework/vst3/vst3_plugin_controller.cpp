/*
 * Answers the host's questions about parameters by passing them to parameters_ or, for the hidden
 * MIDI proxies, to the proxy table and proxy_values_. Lookups by id try the product first and
 * known_proxy second, so a product parameter wins and only ids found in neither are logged.
 * Lookups by index split at the product's parameter count. Values cross the interface normalized
 * and are turned into plain ones for text and conversion calls. The two text calls catch
 * exceptions because they build strings inside noexcept methods, where an escaping exception would
 * end the process.
 */
#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "framework/logging/logger.h"
#include "framework/vst3/text.h"
#include "framework/vst3/vst3_plugin.h"
#include "framework/vst3/vst3_view.h"

// The edit controller side of the VST3 instance: the product's parameters, then the hidden MIDI
// proxies.
namespace framework::vst3 {
namespace {

constexpr const char* kLog = "vst3";

// Logs the miss itself, with the host call's name, so callers only choose what to return. Call it
// after the product lookup has failed; otherwise a valid product id would be reported as unknown.
std::optional<size_t> known_proxy(const char* call, abi::ParamID id) {
  const std::optional<size_t> proxy = proxy_for_param(id);
  if (!proxy) log::writef(log::Level::Warn, kLog, "%s: unknown parameter id %u", call, id);
  return proxy;
}

// " dB" after a value text is "dB" in a units field.
std::string_view unit_label(std::string_view unit) {
  // For " dB" the first non-space is at 1 and the result is "dB". An empty or all-space unit gives
  // npos, which has to be caught because substr would throw on it. The result is a view into the
  // caller's text and must not outlive it.
  const size_t first = unit.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : unit.substr(first);
}

// Each bit is set on its own, and automation is the inverted one: flags of 0 give kCanAutomate. An
// Enum with only kFlagHidden set gives kCanAutomate, kIsHidden and kIsList together.
int32_t vst3_param_flags(ParameterKind kind, uint32_t flags) {
  int32_t result = 0;
  if ((flags & kFlagNonAutomatable) == 0) result |= abi::ParameterInfo::kCanAutomate;
  if ((flags & kFlagHidden) != 0) result |= abi::ParameterInfo::kIsHidden;
  if ((flags & kFlagBypass) != 0) result |= abi::ParameterInfo::kIsBypass;
  if (kind == ParameterKind::Enum) result |= abi::ParameterInfo::kIsList;
  return result;
}

// A typed text as a product parameter's normalized value.
std::optional<double> product_normalized(const ParameterServices& parameters, size_t index, std::string_view text) {
  // Goes by way of the plain value, since typed text is in the parameter's own terms. A failure in
  // either step gives an empty result, which the host sees as kResultFalse.
  const std::optional<double> plain = parameters.text_to_plain(index, text);
  return plain ? parameters.plain_to_normalized(index, *plain) : std::nullopt;
}

// A proxy's text is its normalized value as a number.
std::optional<double> proxy_normalized(const std::string& text) {
  // strtod leaves end at the start when it finds no number, so "abc" and empty text are refused.
  // "nan" and "inf" do parse and need the finite check. A number out of range is pulled in: "1.7"
  // becomes 1.0.
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || !std::isfinite(value)) return std::nullopt;
  return std::clamp(value, 0.0, 1.0);
}

}  // namespace

abi::tresult Vst3Plugin::set_controller_state(abi::IBStream* state) noexcept {
  // A valid stream is accepted without being read, because the values travel in the component's
  // state.
  if (state == nullptr) {
    log::error(kLog, "controller setState: null stream");
    return abi::kInvalidArgument;
  }
  return abi::kResultOk;
}

abi::tresult Vst3Plugin::get_controller_state(abi::IBStream* state) noexcept {
  if (state == nullptr) {
    log::error(kLog, "controller getState: null stream");
    return abi::kInvalidArgument;
  }
  // Success with nothing written: the controller's saved state is zero bytes long.
  return abi::kResultOk;
}

// Component and controller share the values; a host that syncs its controller from the
// component's state still gets that state loaded, so the two cannot disagree.
abi::tresult Vst3Plugin::setComponentState(abi::IBStream* state) noexcept {
  return load_state("setComponentState", state);
}

int32_t Vst3Plugin::getParameterCount() noexcept {
  return static_cast<int32_t>(parameters_.count() + kMidiProxyCount);
}

abi::tresult Vst3Plugin::getParameterInfo(int32_t param_index, abi::ParameterInfo& info) noexcept {
  // The sign has to be tested before the cast to size_t, which would turn -1 into a huge index.
  if (param_index < 0 || param_index >= getParameterCount()) {
    log::writef(log::Level::Warn, kLog, "getParameterInfo: no parameter at index %d", param_index);
    return abi::kInvalidArgument;
  }
  const auto index = static_cast<size_t>(param_index);
  if (index < parameters_.count()) return product_parameter_info(index, info);
  return proxy_parameter_info(index - parameters_.count(), info);
}

abi::tresult Vst3Plugin::product_parameter_info(size_t index, abi::ParameterInfo& info) const {
  // The dereference relies on getParameterInfo having checked the index. The local p also keeps
  // the unit text alive while unit_label's view of it is copied.
  const ParameterInfo p = *parameters_.info(index);
  info.id = p.id;
  copy_text(p.name, info.title, std::size(info.title));
  copy_text(p.name, info.shortTitle, std::size(info.shortTitle));
  copy_text(unit_label(p.unit), info.units, std::size(info.units));
  info.stepCount = static_cast<int32_t>(p.step_count);
  info.defaultNormalizedValue = p.default_normalized;
  // The id comes from the tree that getUnitInfo lists, so the host can place the parameter under a
  // unit it knows.
  info.unitId = units_.unit_of(p.module);
  info.flags = vst3_param_flags(p.kind, p.flags);
  return abi::kResultOk;
}

abi::tresult Vst3Plugin::proxy_parameter_info(size_t index, abi::ParameterInfo& info) const {
  // The same index selects the proxy's slot in proxy_values_, so table and array must keep one
  // order.
  const MidiProxy& proxy = midi_proxies()[index];
  info.id = proxy.id;
  copy_text(proxy.title, info.title, std::size(info.title));
  copy_text(proxy.title, info.shortTitle, std::size(info.shortTitle));
  copy_text("", info.units, std::size(info.units));
  // Zero steps mark the value as continuous.
  info.stepCount = 0;
  info.defaultNormalizedValue = proxy.default_value;
  info.unitId = abi::kRootUnitId;
  info.flags = abi::ParameterInfo::kIsHidden;  // not kCanAutomate: the host maps MIDI onto it
  return abi::kResultOk;
}

// The host shows the units field after the text itself, so the text here carries no unit.
abi::tresult Vst3Plugin::getParamStringByValue(abi::ParamID id, abi::ParamValue value_normalized,
                                               abi::String128 string) noexcept {
  if (string == nullptr) {
    log::error(kLog, "getParamStringByValue: null text");
    return abi::kInvalidArgument;
  }
  if (const std::optional<size_t> index = parameters_.index_of_numeric_id(id)) {
    try {
      const std::optional<double> plain = parameters_.normalized_to_plain(*index, value_normalized);
      const std::optional<std::string> text = plain ? parameters_.value_text(*index, *plain, false) : std::nullopt;
      if (!text) return abi::kResultFalse;
      // The string parameter has decayed to a pointer, so the capacity is taken from a temporary
      // String128 instead.
      copy_text(*text, string, std::size(abi::String128{}));
      return abi::kResultOk;
    } catch (...) {
      return abi::kOutOfMemory;
    }
  }
  if (!known_proxy("getParamStringByValue", id)) return abi::kInvalidArgument;
  // snprintf cuts the text to the buffer and terminates it. A value of 0.5 reads "0.500", which
  // proxy_normalized turns back into 0.5.
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value_normalized);
  copy_text(text, string, std::size(abi::String128{}));
  return abi::kResultOk;
}

abi::tresult Vst3Plugin::getParamValueByString(abi::ParamID id, abi::char16* string,
                                               abi::ParamValue& value_normalized) noexcept {
  if (string == nullptr) {
    log::error(kLog, "getParamValueByString: null text");
    return abi::kInvalidArgument;
  }
  const std::optional<size_t> index = parameters_.index_of_numeric_id(id);
  // known_proxy runs only when the product lookup found nothing, which keeps its warning from
  // firing on product ids.
  if (!index && !known_proxy("getParamValueByString", id)) return abi::kInvalidArgument;
  try {
    const std::string text = utf8_text(string, std::size(abi::String128{}));
    const std::optional<double> value = index ? product_normalized(parameters_, *index, text) : proxy_normalized(text);
    // Text that gives no value is ordinary user input, so it is answered with kResultFalse,
    // without a log entry, and value_normalized stays untouched.
    if (!value) return abi::kResultFalse;
    value_normalized = *value;
    return abi::kResultOk;
  } catch (...) {
    return abi::kOutOfMemory;
  }
}

// The proxies' plain values are their normalised values; so are those of unknown ids.
abi::ParamValue Vst3Plugin::normalizedParamToPlain(abi::ParamID id, abi::ParamValue value_normalized) noexcept {
  const std::optional<size_t> index = parameters_.index_of_numeric_id(id);
  if (!index) return value_normalized;
  // This call cannot report failure, so when the conversion yields nothing the input comes back
  // unchanged.
  return parameters_.normalized_to_plain(*index, value_normalized).value_or(value_normalized);
}

abi::ParamValue Vst3Plugin::plainParamToNormalized(abi::ParamID id, abi::ParamValue plain_value) noexcept {
  const std::optional<size_t> index = parameters_.index_of_numeric_id(id);
  if (!index) return plain_value;
  return parameters_.plain_to_normalized(*index, plain_value).value_or(plain_value);
}

abi::ParamValue Vst3Plugin::getParamNormalized(abi::ParamID id) noexcept {
  if (const std::optional<size_t> index = parameters_.index_of_numeric_id(id)) {
    return *parameters_.normalized_value(*index);
  }
  const std::optional<size_t> proxy = known_proxy("getParamNormalized", id);
  return proxy ? proxy_values_[*proxy].load(std::memory_order_relaxed) : 0.0;
}

abi::tresult Vst3Plugin::setParamNormalized(abi::ParamID id, abi::ParamValue value) noexcept {
  const std::optional<size_t> index = parameters_.index_of_numeric_id(id);
  const std::optional<size_t> proxy = index ? std::nullopt : known_proxy("setParamNormalized", id);
  if (!index && !proxy) return abi::kInvalidArgument;
  // Must come before the clamp below: NaN compares false with both bounds and would pass through
  // std::clamp into the stored value.
  if (!std::isfinite(value)) {
    log::writef(log::Level::Warn, kLog, "setParamNormalized: non-finite value for id %u", id);
    return abi::kInvalidArgument;
  }
  // Product values are handed on unclamped, and a refusal by set_normalized becomes kResultFalse.
  if (index) return parameters_.set_normalized(*index, value) ? abi::kResultOk : abi::kResultFalse;
  // Each proxy value stands alone and no other data is published with it, so relaxed order is
  // enough. A value of 1.2 is stored as 1.0.
  proxy_values_[*proxy].store(std::clamp(value, 0.0, 1.0), std::memory_order_relaxed);
  return abi::kResultOk;
}

abi::tresult Vst3Plugin::setComponentHandler(abi::IComponentHandler* handler) noexcept {
  if (handler == component_handler_) return abi::kResultOk;
  // The new handler gains its reference before the old one loses its own, so tearing down the old
  // object cannot take the new one with it. A null handler just drops the old one.
  if (handler != nullptr) handler->addRef();
  if (component_handler_ != nullptr) component_handler_->release();
  component_handler_ = handler;
  return abi::kResultOk;
}

abi::IPlugView* Vst3Plugin::createView(abi::FIDString name) noexcept {
  // A null result tells the host there is no view: the product has no editor, or the name is not
  // the one VST3 uses for editors.
  if (editor_ == nullptr || name == nullptr || std::strcmp(name, "editor") != 0) return nullptr;
  return Vst3View::create(*this, editor_);
}

abi::tresult Vst3Plugin::getMidiControllerAssignment(int32_t bus_index, int16_t, abi::CtrlNumber midi_controller_number,
                                                     abi::ParamID& id) noexcept {
  // Only bus 0 is mapped. The channel is ignored, so a controller leads to the same proxy on all
  // channels, and id is written only on success.
  if (bus_index != 0) return abi::kResultFalse;
  const std::optional<size_t> proxy = proxy_for_controller(midi_controller_number);
  if (!proxy) return abi::kResultFalse;
  id = midi_proxies()[*proxy].id;
  return abi::kResultTrue;
}

}  // namespace framework::vst3

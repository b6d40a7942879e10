#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <cstdlib>

#include "framework/logger.h"
#include "framework/vst3/text.h"
#include "framework/vst3/vst3_plugin.h"

// The edit controller side of the VST3 instance. Until the parameter layer joins, its
// parameters are the hidden MIDI proxies alone.
namespace framework::vst3 {
namespace {

constexpr const char* kLog = "vst3";

std::optional<size_t> known_proxy(const char* call, abi::ParamID id) {
  const std::optional<size_t> proxy = proxy_for_param(id);
  if (!proxy) log::writef(log::Level::Warn, kLog, "%s: unknown parameter id %u", call, id);
  return proxy;
}

}  // namespace

abi::tresult Vst3Plugin::set_controller_state(abi::IBStream* state) noexcept {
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
  return abi::kResultOk;
}

abi::tresult Vst3Plugin::setComponentState(abi::IBStream* state) noexcept {
  if (state == nullptr) {
    log::error(kLog, "setComponentState: null stream");
    return abi::kInvalidArgument;
  }
  // Component and controller share one parameter set, so the component's load already synced it.
  return abi::kResultOk;
}

int32_t Vst3Plugin::getParameterCount() noexcept { return static_cast<int32_t>(kMidiProxyCount); }

abi::tresult Vst3Plugin::getParameterInfo(int32_t param_index, abi::ParameterInfo& info) noexcept {
  if (param_index < 0 || param_index >= getParameterCount()) {
    log::writef(log::Level::Warn, kLog, "getParameterInfo: no parameter at index %d", param_index);
    return abi::kInvalidArgument;
  }
  const MidiProxy& proxy = midi_proxies()[static_cast<size_t>(param_index)];
  info.id = proxy.id;
  copy_text(proxy.title, info.title, std::size(info.title));
  copy_text(proxy.title, info.shortTitle, std::size(info.shortTitle));
  copy_text("", info.units, std::size(info.units));
  info.stepCount = 0;
  info.defaultNormalizedValue = proxy.default_value;
  info.unitId = abi::kRootUnitId;
  info.flags = abi::ParameterInfo::kIsHidden;  // not kCanAutomate: the host maps MIDI onto it
  return abi::kResultOk;
}

abi::tresult Vst3Plugin::getParamStringByValue(abi::ParamID id, abi::ParamValue value_normalized,
                                               abi::String128 string) noexcept {
  if (string == nullptr) {
    log::error(kLog, "getParamStringByValue: null text");
    return abi::kInvalidArgument;
  }
  if (!known_proxy("getParamStringByValue", id)) return abi::kInvalidArgument;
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
  if (!known_proxy("getParamValueByString", id)) return abi::kInvalidArgument;
  try {
    const std::string text = utf8_text(string, std::size(abi::String128{}));
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(value)) return abi::kResultFalse;
    value_normalized = std::clamp(value, 0.0, 1.0);
    return abi::kResultOk;
  } catch (...) {
    return abi::kOutOfMemory;
  }
}

// The proxies' plain values are their normalised values.
abi::ParamValue Vst3Plugin::normalizedParamToPlain(abi::ParamID, abi::ParamValue value_normalized) noexcept {
  return value_normalized;
}

abi::ParamValue Vst3Plugin::plainParamToNormalized(abi::ParamID, abi::ParamValue plain_value) noexcept {
  return plain_value;
}

abi::ParamValue Vst3Plugin::getParamNormalized(abi::ParamID id) noexcept {
  const std::optional<size_t> proxy = known_proxy("getParamNormalized", id);
  return proxy ? proxy_values_[*proxy].load(std::memory_order_relaxed) : 0.0;
}

abi::tresult Vst3Plugin::setParamNormalized(abi::ParamID id, abi::ParamValue value) noexcept {
  const std::optional<size_t> proxy = known_proxy("setParamNormalized", id);
  if (!proxy) return abi::kInvalidArgument;
  if (!std::isfinite(value)) {
    log::writef(log::Level::Warn, kLog, "setParamNormalized: non-finite value for id %u", id);
    return abi::kInvalidArgument;
  }
  proxy_values_[*proxy].store(std::clamp(value, 0.0, 1.0), std::memory_order_relaxed);
  return abi::kResultOk;
}

abi::tresult Vst3Plugin::setComponentHandler(abi::IComponentHandler* handler) noexcept {
  if (handler == component_handler_) return abi::kResultOk;
  if (handler != nullptr) handler->addRef();
  if (component_handler_ != nullptr) component_handler_->release();
  component_handler_ = handler;
  return abi::kResultOk;
}

abi::IPlugView* Vst3Plugin::createView(abi::FIDString) noexcept { return nullptr; }

abi::tresult Vst3Plugin::getMidiControllerAssignment(int32_t bus_index, int16_t, abi::CtrlNumber midi_controller_number,
                                                     abi::ParamID& id) noexcept {
  if (bus_index != 0) return abi::kResultFalse;
  const std::optional<size_t> proxy = proxy_for_controller(midi_controller_number);
  if (!proxy) return abi::kResultFalse;
  id = midi_proxies()[*proxy].id;
  return abi::kResultTrue;
}

}  // namespace framework::vst3

/*
 * Presents one product to the host as component, audio processor and edit controller in a single
 * reference-counted object. setActive initializes the product at the current sample rate and
 * clears the event splitter; deactivate clears it again and reports the problems counted so far.
 * State calls go through the component stream functions to the same parameters that the rest of
 * the object uses. Host-facing calls are noexcept, so exceptions from the product or the state
 * code are turned into result codes here.
 */
#include "framework/vst3/vst3_plugin.h"

#include <exception>
#include <iterator>
#include <string_view>
#include <vector>

#include "framework/logging/logger.h"
#include "framework/vst3/component_state.h"
#include "framework/vst3/text.h"

namespace framework::vst3 {
namespace {

constexpr const char* kLog = "vst3";
constexpr const char* kOutputBusName = "Output";
// A MIDI port's channels: the instrument ignores the channel but takes notes on all of them.
constexpr int32_t kEventBusChannels = 16;

// Returns views, not copies, so the text behind the rows must outlive the result; UnitTree makes
// its own strings from them. A path appears once per row, and the tree merges the repeats.
std::vector<std::string_view> group_paths(const std::vector<ParameterRow>& rows) {
  std::vector<std::string_view> paths;
  for (const ParameterRow& row : rows) paths.push_back(row.group_path);
  return paths;
}

}  // namespace

// Members are initialized in the order the class declares them, whatever the order written here.
// plugin_ must therefore be declared before editor_ and parameters_, which are read through it,
// and parameters_ before units_.
Vst3Plugin::Vst3Plugin(const PluginDescriptor& descriptor, std::unique_ptr<Plugin> plugin)
    : descriptor_(descriptor),
      plugin_(std::move(plugin)),
      editor_(plugin_->editor()),
      parameters_(plugin_->parameters()),
      units_(group_paths(parameters_.rows())) {
  // The callback holds a bare pointer to the product, which plugin_ owns, so it must not run once
  // the product is destroyed.
  parameters_.set_changed_callback([product = plugin_.get()] { product->parameters_changed(); });
  // proxy_values_ shares its indices with midi_proxies(). Starting from the defaults matters for
  // pitch bend, where 0 would mean fully down and 0.5 is the centre.
  for (size_t i = 0; i < kMidiProxyCount; ++i) proxy_values_[i].store(midi_proxies()[i].default_value);
}

Vst3Plugin::~Vst3Plugin() {
  if (component_handler_ != nullptr) component_handler_->release();
}

abi::tresult Vst3Plugin::queryInterface(const abi::TUID interface_id, void** obj) noexcept {
  if (obj != nullptr) *obj = nullptr;
  if (obj == nullptr || interface_id == nullptr) {
    log::error(kLog, "queryInterface: null argument");
    return abi::kInvalidArgument;
  }
  const auto is = [interface_id](const abi::Uid& iid) { return abi::same_uid(interface_id, iid); };
  // FUnknown and IPluginBase are reached through more than one base of this object, so a direct
  // cast would be ambiguous. Going through IComponent also gives the same FUnknown pointer each
  // time, which hosts may compare to tell objects apart.
  if (is(abi::FUnknown::iid) || is(abi::IPluginBase::iid) || is(abi::IComponent::iid)) {
    *obj = static_cast<abi::IComponent*>(this);
  } else if (is(abi::IAudioProcessor::iid)) {
    *obj = static_cast<abi::IAudioProcessor*>(this);
  } else if (is(abi::IEditController::iid)) {
    *obj = static_cast<abi::IEditController*>(this);
  } else if (is(abi::IUnitInfo::iid)) {
    *obj = static_cast<abi::IUnitInfo*>(this);
  } else if (is(abi::INoteExpressionController::iid)) {
    *obj = static_cast<abi::INoteExpressionController*>(this);
  } else if (is(abi::IMidiMapping::iid)) {
    *obj = static_cast<abi::IMidiMapping*>(this);
  } else {
    return abi::kNoInterface;
  }
  // Reached only when an interface was found; the caller owns this reference. One counter serves
  // all the interfaces, so releasing through any of them counts the same.
  addRef();
  return abi::kResultOk;
}

uint32_t Vst3Plugin::addRef() noexcept { return refs_.add(); }

uint32_t Vst3Plugin::release() noexcept {
  const uint32_t left = refs_.drop();
  if (left == 0) delete this;
  return left;
}

// The host initializes the component and, being the same object, perhaps the controller too.
abi::tresult Vst3Plugin::initialize(abi::FUnknown*) noexcept { return abi::kResultOk; }

abi::tresult Vst3Plugin::terminate() noexcept {
  // Covers a host that terminates without setActive(0), so the problem counts still get reported.
  // As component and controller are one object, terminate may come twice; the second time active_
  // is already false.
  if (active_) deactivate();
  return setComponentHandler(nullptr);
}

abi::tresult Vst3Plugin::getControllerClassId(abi::TUID) noexcept {
  // No separate controller class: the host finds IEditController on this object.
  return abi::kNotImplemented;
}

abi::tresult Vst3Plugin::setIoMode(abi::IoMode) noexcept { return abi::kNotImplemented; }

// One audio output and one event input, with no audio input. is_bus accepts the same two pairs, so
// a new bus has to be added in both places.
int32_t Vst3Plugin::getBusCount(abi::MediaType type, abi::BusDirection dir) noexcept {
  if (type == abi::kAudio && dir == abi::kOutput) return 1;
  if (type == abi::kEvent && dir == abi::kInput) return 1;
  return 0;
}

bool Vst3Plugin::is_bus(abi::MediaType type, abi::BusDirection dir, int32_t index) const {
  return index == 0 && ((type == abi::kAudio && dir == abi::kOutput) || (type == abi::kEvent && dir == abi::kInput));
}

abi::tresult Vst3Plugin::getBusInfo(abi::MediaType type, abi::BusDirection dir, int32_t index,
                                    abi::BusInfo& bus) noexcept {
  if (!is_bus(type, dir, index)) {
    log::writef(log::Level::Warn, kLog, "getBusInfo: no bus (type %d, direction %d, index %d)", type, dir, index);
    return abi::kInvalidArgument;
  }
  bus.mediaType = type;
  bus.direction = dir;
  // The audio bus takes its width from the product's descriptor, while the event bus has a fixed
  // channel count.
  bus.channelCount = type == abi::kAudio ? static_cast<int32_t>(descriptor_.output_channels) : kEventBusChannels;
  copy_text(type == abi::kAudio ? std::string_view(kOutputBusName) : descriptor_.note_input_name, bus.name,
            std::size(bus.name));
  bus.busType = abi::BusInfo::kMain;
  bus.flags = abi::BusInfo::kDefaultActive;
  return abi::kResultOk;
}

abi::tresult Vst3Plugin::getRoutingInfo(abi::RoutingInfo&, abi::RoutingInfo&) noexcept {
  return abi::kNotImplemented;
}

abi::tresult Vst3Plugin::activateBus(abi::MediaType type, abi::BusDirection dir, int32_t index,
                                     abi::TBool) noexcept {
  // The flag is not recorded: switching a valid bus on or off succeeds either way and changes
  // nothing here.
  if (!is_bus(type, dir, index)) {
    log::writef(log::Level::Warn, kLog, "activateBus: no bus (type %d, direction %d, index %d)", type, dir, index);
    return abi::kInvalidArgument;
  }
  return abi::kResultOk;
}

abi::tresult Vst3Plugin::setActive(abi::TBool state) noexcept {
  // Switching off twice is fine: the second call finds active_ false and neither clears nor
  // reports again.
  if (state == 0) {
    if (active_) deactivate();
    return abi::kResultOk;
  }
  try {
    // The product goes first because it may refuse the rate. In that case the parameters keep
    // their previous sample rate and the splitter is left alone.
    if (!plugin_->initialize(static_cast<float>(sample_rate_))) {
      log::writef(log::Level::Error, kLog, "setActive: the plug-in refused %g Hz", sample_rate_);
      return abi::kResultFalse;
    }
  } catch (const std::exception& e) {
    log::writef(log::Level::Error, kLog, "setActive: initializing at %g Hz failed: %s", sample_rate_, e.what());
    return abi::kResultFalse;
  } catch (...) {
    log::writef(log::Level::Error, kLog, "setActive: initializing at %g Hz failed", sample_rate_);
    return abi::kResultFalse;
  }
  parameters_.set_sample_rate(static_cast<float>(sample_rate_));
  // Drops events left from an earlier run, so they cannot sound in the new one.
  splitter_.clear();
  active_ = true;
  return abi::kResultOk;
}

void Vst3Plugin::deactivate() {
  splitter_.clear();
  active_ = false;
  // The audio thread only counts its problems; they are reported here, once each.
  const uint64_t refused = refused_blocks_.load(std::memory_order_relaxed);
  // The collector and the splitter each count the events they had no room for, so the total needs
  // both.
  const uint64_t dropped = collector_.dropped() + splitter_.dropped();
  // The counters run from creation and are not reset, so the sum is compared with the one last
  // logged. With 2 blocks refused and 3 events dropped, 5 is logged and stored; a later
  // deactivation still at 5 stays silent, and one at 6 logs the new totals.
  if (refused + dropped > reported_problems_) {
    log::writef(log::Level::Warn, kLog, "since creation %llu blocks refused, %llu events dropped",
                static_cast<unsigned long long>(refused), static_cast<unsigned long long>(dropped));
    reported_problems_ = refused + dropped;
  }
}

abi::tresult Vst3Plugin::set_component_state(abi::IBStream* state) noexcept { return load_state("setState", state); }

// A state the host brings, to the component or to the controller: the values change, and the host,
// which asked for the load, reads them again itself. No call goes back to the host from here: a
// host may hold a lock around setState that its restartComponent handler waits on.
abi::tresult Vst3Plugin::load_state(const char* call, abi::IBStream* state) {
  // `call` is the name of the host's entry point and serves only the log, so the component and
  // controller paths can share this function.
  if (state == nullptr) {
    log::writef(log::Level::Error, kLog, "%s: null stream", call);
    return abi::kInvalidArgument;
  }
  try {
    // A stream failure and a rejected state give the same kResultFalse; only an exception is
    // logged at this level.
    if (!read_component_state(*state, parameters_)) return abi::kResultFalse;
  } catch (const std::exception& e) {
    log::writef(log::Level::Error, kLog, "%s failed: %s", call, e.what());
    return abi::kOutOfMemory;
  }
  return abi::kResultOk;
}

abi::tresult Vst3Plugin::get_component_state(abi::IBStream* state) noexcept {
  if (state == nullptr) {
    log::error(kLog, "getState: null stream");
    return abi::kInvalidArgument;
  }
  try {
    // The descriptor's version is handed to the writer along with the parameters. A failed stream
    // gives kResultFalse, an exception kOutOfMemory.
    return write_component_state(*state, parameters_, descriptor_.version) ? abi::kResultOk : abi::kResultFalse;
  } catch (const std::exception& e) {
    log::writef(log::Level::Error, kLog, "getState failed: %s", e.what());
    return abi::kOutOfMemory;
  }
}

}  // namespace framework::vst3

/*
 * Runs the product behind one ControllerInstance interface as a CLAP or a VST3 plug-in, so the
 * same HostEvents can drive both. An instance comes either from the built binary or from a factory
 * made in this process; with the latter, product() also gives access to the plug-in object itself.
 * Each block, process() clears its event lists, translates the events into the standard's own form
 * and makes one call that writes to the caller's two channels. activate() has to succeed before
 * process(), and the destructors undo the steps in reverse before the code they run in is
 * unloaded.
 */
#include "tests/host/controller_instance.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/clap/abi/params.h"
#include "framework/clap/abi/process.h"
#include "framework/clap/plugin_factory.h"
#include "framework/parameter_id.h"
#include "framework/vst3/abi/iaudio_processor.h"
#include "framework/vst3/abi/icomponent.h"
#include "framework/vst3/abi/iedit_controller.h"
#include "framework/vst3/abi/imidi_mapping.h"
#include "framework/vst3/vst3_factory.h"
#include "src/identity.h"
#include "tools/plugin-host/clap_event_list.h"
#include "tools/plugin-host/clap_library.h"
#include "tools/plugin-host/vst3_host_objects.h"
#include "tools/plugin-host/vst3_module.h"

namespace plugin_host {
namespace {

// Scales controller values for VST3, which takes them as 0 to 1; the CLAP side sends the MIDI byte
// as it is.
constexpr double kMidiDataMax = 127.0;

// The product's descriptor, but the instance it creates is remembered for the test to look into.
// Instances are created on the main thread, one at a time.
vornikel::VornikelPlugin* g_created = nullptr;
// Hands ownership to the caller and keeps just a plain pointer, which is valid as long as the
// instance lives. The constructors below copy it at once, because the next creation overwrites it.
std::unique_ptr<framework::Plugin> create_remembered() {
  auto plugin = std::make_unique<vornikel::VornikelPlugin>();
  g_created = plugin.get();
  return plugin;
}
// Built on first use and kept until the program ends, so factories can refer to it for as long as
// they like. Only `create` differs from the product's descriptor.
const framework::PluginDescriptor& remembering_descriptor() {
  static const framework::PluginDescriptor descriptor = [] {
    framework::PluginDescriptor d = vornikel::plugin_descriptor();
    d.create = create_remembered;
    return d;
  }();
  return descriptor;
}

// A host that offers no extension.
const abi::clap_host kClapHost{
    .clap_version = abi::CLAP_VERSION, .host_data = nullptr, .name = "controller test", .vendor = "", .url = "",
    .version = "1",
    .get_extension = [](const abi::clap_host*, const char*) -> const void* { return nullptr; },
    .request_restart = [](const abi::clap_host*) {}, .request_process = [](const abi::clap_host*) {},
    .request_callback = [](const abi::clap_host*) {}};

// Drives the plug-in through the CLAP C interface. Parameter events arrive as fractions of the
// range and leave as plain values, for which the constructor records each range.
class ClapControllerInstance final : public ControllerInstance {
 public:
  // `library` or `factory` owns the code of `plugin_factory`; either may be null.
  ClapControllerInstance(std::unique_ptr<ClapLibrary> library, std::unique_ptr<framework::clap::PluginFactory> factory,
                         const abi::clap_plugin_factory* plugin_factory)
      : library_(std::move(library)), factory_(std::move(factory)) {
    // A plug-in from the built library is created by that library's own code, which never calls
    // create_remembered(). Clearing the pointer first makes product() null then, instead of
    // pointing at an earlier instance.
    g_created = nullptr;
    const std::string id(vornikel::plugin_descriptor().id);
    plugin_ = plugin_factory->create_plugin(plugin_factory, &kClapHost, id.c_str());
    EXPECT_NE(plugin_, nullptr);
    EXPECT_TRUE(plugin_->init(plugin_));
    product_ = g_created;
    const auto* params =
        static_cast<const abi::clap_plugin_params*>(plugin_->get_extension(plugin_, abi::CLAP_EXT_PARAMS));
    EXPECT_NE(params, nullptr);
    // Read once here, after init(), so add() needs no query to the plug-in while a block is being
    // prepared.
    for (uint32_t i = 0; i < params->count(plugin_); ++i) {
      abi::clap_param_info info{};
      EXPECT_TRUE(params->get_info(plugin_, i, &info));
      ranges_[info.id] = {info.min_value, info.max_value};
    }
  }
  ~ClapControllerInstance() override {
    // Processing stops before deactivation, and both come before destroy(). The library or factory
    // goes only after this body, when the members are destroyed.
    if (active_) {
      plugin_->stop_processing(plugin_);
      plugin_->deactivate(plugin_);
    }
    plugin_->destroy(plugin_);
  }

  bool activate(double sample_rate, uint32_t max_frames) override {
    if (!plugin_->activate(plugin_, sample_rate, 1, max_frames)) return false;
    // Set before start_processing(), so that an instance which activates but fails to start is
    // still deactivated by the destructor.
    active_ = true;
    return plugin_->start_processing(plugin_);
  }

  // `left` gives the frame count, so `right` needs at least as many samples, and the count must
  // stay within the `max_frames` given to activate().
  bool process(std::span<const HostEvent> events, std::span<float> left, std::span<float> right) override {
    events_.clear();
    for (const HostEvent& event : events) add(event);
    float* channels[2] = {left.data(), right.data()};
    abi::clap_audio_buffer output{.data32 = channels, .data64 = nullptr, .channel_count = 2, .latency = 0,
                                  .constant_mask = 0};
    // A steady time of -1 tells the plug-in that no running sample clock is available; a null
    // transport means free running.
    const abi::clap_process call{.steady_time = -1, .frames_count = static_cast<uint32_t>(left.size()),
                                 .transport = nullptr, .audio_inputs = nullptr, .audio_outputs = &output,
                                 .audio_inputs_count = 0, .audio_outputs_count = 1, .in_events = events_.abi(),
                                 .out_events = nullptr};
    // Other statuses, such as continue or sleep, count as success.
    return plugin_->process(plugin_, &call) != abi::CLAP_PROCESS_ERROR;
  }

  const vornikel::VornikelPlugin* product() const override { return product_; }

 private:
  void add(const HostEvent& event) {
    // Meant for notes only. The parameter case reads `event.number` itself, as a 32-bit id would
    // not survive the narrowing.
    const auto key = static_cast<int16_t>(event.number);
    switch (event.kind) {
      case HostEvent::Kind::NoteOn:
        return events_.add(note_event(abi::CLAP_EVENT_NOTE_ON, event.time, key, event.value));
      case HostEvent::Kind::NoteOff:
        return events_.add(note_event(abi::CLAP_EVENT_NOTE_OFF, event.time, key, 0.0));
      case HostEvent::Kind::Controller:
        // 0xb0 is a MIDI control change on the first channel. The value is truncated to a whole
        // byte, so controller events carry 0 to 127, not a fraction.
        return events_.add(midi_event(event.time, 0xb0, static_cast<uint8_t>(event.number),
                                      static_cast<uint8_t>(event.value)));
      case HostEvent::Kind::Parameter: {
        // In a range of -12 to 12, a fraction of 0.75 gives -12 + 0.75 * 24 = 6. at() throws for
        // an id the plug-in did not list.
        const auto [min, max] = ranges_.at(event.number);
        return events_.add(param_value_event(event.time, event.number, min + event.value * (max - min)));
      }
    }
  }

  std::unique_ptr<ClapLibrary> library_;  // first in, last out: they outlive the instance
  std::unique_ptr<framework::clap::PluginFactory> factory_;
  const abi::clap_plugin* plugin_ = nullptr;
  std::map<uint32_t, std::pair<double, double>> ranges_;  // plain range by parameter id
  ClapEventList events_;
  // Not owned, and null when the plug-in comes from the built library.
  const vornikel::VornikelPlugin* product_ = nullptr;
  bool active_ = false;
};

// On success the caller owns a reference and has to release it, as queryInterface() adds one; null
// means the object lacks the interface.
template <typename Interface>
Interface* query(vst3::FUnknown& object) {
  void* obj = nullptr;
  if (object.queryInterface(Interface::iid.data(), &obj) != vst3::kResultOk) return nullptr;
  return static_cast<Interface*>(obj);
}

// Drives the plug-in through its VST3 interfaces. Parameter values stay fractions here, since VST3
// works with normalised values, and controllers become parameter changes.
class Vst3ControllerInstance final : public ControllerInstance {
 public:
  // `module` owns the code of `factory`; when it is null, this instance holds a reference to `factory`.
  Vst3ControllerInstance(std::unique_ptr<Vst3Module> module, vst3::IPluginFactory* factory)
      : module_(std::move(module)), owned_factory_(module_ == nullptr ? factory : nullptr) {
    // As on the CLAP side, stays null if the module's own code creates the component.
    g_created = nullptr;
    void* obj = nullptr;
    EXPECT_EQ(factory->createInstance(vornikel::plugin_descriptor().vst3_class_id.data(), vst3::IComponent::iid.data(),
                                      &obj),
              vst3::kResultOk);
    component_ = static_cast<vst3::IComponent*>(obj);
    product_ = g_created;
    // Comes before the queries and any setup. No host context is passed.
    EXPECT_EQ(component_->initialize(nullptr), vst3::kResultOk);
    processor_ = query<vst3::IAudioProcessor>(*component_);
    // Asked of the component itself, so processor and controller must be one object here; a
    // plug-in with a separate controller class would fail the check below.
    controller_ = query<vst3::IEditController>(*component_);
    EXPECT_NE(processor_, nullptr);
    EXPECT_NE(controller_, nullptr);
    mapping_ = query<vst3::IMidiMapping>(*controller_);
    EXPECT_NE(mapping_, nullptr);
  }
  ~Vst3ControllerInstance() override {
    // Undoes activate() in reverse. terminate() follows while the references are still held, then
    // each one from query() and createInstance() is given back.
    if (active_) {
      processor_->setProcessing(0);
      component_->setActive(0);
    }
    component_->terminate();
    mapping_->release();
    controller_->release();
    processor_->release();
    component_->release();
    // Last, after the objects it made. With a module the pointer is null, and the module takes
    // care of its factory.
    if (owned_factory_ != nullptr) owned_factory_->release();
  }

  bool activate(double sample_rate, uint32_t max_frames) override {
    vst3::ProcessSetup setup{.processMode = 0, .symbolicSampleSize = vst3::kSample32,
                             .maxSamplesPerBlock = static_cast<int32_t>(max_frames), .sampleRate = sample_rate};
    // Kept for the process context, which repeats the rate in each block.
    sample_rate_ = sample_rate;
    // VST3 allows this call only while the component is inactive, so it has to precede
    // setActive().
    if (processor_->setupProcessing(setup) != vst3::kResultOk) return false;
    if (component_->setActive(1) != vst3::kResultOk) return false;
    // Set between the two calls, so a failing setProcessing() still leads to setActive(0) in the
    // destructor.
    active_ = true;
    return processor_->setProcessing(1) == vst3::kResultOk;
  }

  bool process(std::span<const HostEvent> events, std::span<float> left, std::span<float> right) override {
    events_.clear();
    // Both lists are reused from block to block; without clearing, old events would be sent again.
    changes_.clear();
    for (const HostEvent& event : events) add(event);
    float* channels[2] = {left.data(), right.data()};
    // Value-initialised, like the context and data below, so whatever is not set explicitly is
    // zero or null.
    vst3::AudioBusBuffers output{};
    output.numChannels = 2;
    output.channelBuffers32 = channels;
    vst3::ProcessContext context{};
    context.sampleRate = sample_rate_;
    vst3::ProcessData data{};
    data.symbolicSampleSize = vst3::kSample32;
    data.numSamples = static_cast<int32_t>(left.size());
    data.numOutputs = 1;
    data.outputs = &output;
    data.inputParameterChanges = &changes_;
    data.inputEvents = &events_;
    data.processContext = &context;
    return processor_->process(data) == vst3::kResultOk;
  }

  const vornikel::VornikelPlugin* product() const override { return product_; }

 private:
  void add(const HostEvent& event) {
    const auto time = static_cast<int32_t>(event.time);
    const auto key = static_cast<int16_t>(event.number);
    switch (event.kind) {
      case HostEvent::Kind::NoteOn:
        return events_.add_note_on(time, key, static_cast<float>(event.value));
      case HostEvent::Kind::NoteOff:
        return events_.add_note_off(time, key);
      case HostEvent::Kind::Controller: {
        // As a host does: the parameter the plug-in maps the controller to, its value normalised.
        vst3::ParamID id = 0;
        // Asks for bus 0, channel 0. On failure the macro returns from add(), so this event is
        // dropped and the rest of the block still runs.
        ASSERT_EQ(mapping_->getMidiControllerAssignment(0, 0, static_cast<vst3::CtrlNumber>(event.number), id),
                  vst3::kResultTrue)
            << "no parameter for controller " << event.number;
        // Controller value 64 becomes 64 / 127, about 0.504, and 127 becomes exactly 1.
        return changes_.add(id, time, event.value / kMidiDataMax);
      }
      case HostEvent::Kind::Parameter:
        return changes_.add(event.number, time, event.value);
    }
  }

  std::unique_ptr<Vst3Module> module_;  // first in, last out: it outlives the instance
  // Set only without a module; it then holds the reference that the destructor releases.
  vst3::IPluginFactory* owned_factory_;
  vst3::IComponent* component_ = nullptr;
  vst3::IAudioProcessor* processor_ = nullptr;
  vst3::IEditController* controller_ = nullptr;
  vst3::IMidiMapping* mapping_ = nullptr;
  EventList events_;
  ParameterChanges changes_;
  const vornikel::VornikelPlugin* product_ = nullptr;
  double sample_rate_ = 0.0;
  bool active_ = false;
};

std::unique_ptr<ControllerInstance> open_clap(bool in_process) {
  if (in_process) {
    auto factory = std::make_unique<framework::clap::PluginFactory>(remembering_descriptor());
    // Fetched before the factory is moved into the instance. The move passes on ownership but
    // leaves the object in place, so the pointer stays valid.
    const abi::clap_plugin_factory* plugin_factory = factory->abi();
    return std::make_unique<ClapControllerInstance>(nullptr, std::move(factory), plugin_factory);
  }
  std::string error;
  std::unique_ptr<ClapLibrary> library = ClapLibrary::open(VORNIKEL_CLAP_FILE, error);
  if (library == nullptr) {
    // Records the failure and returns null, so callers have to check the result before using it.
    ADD_FAILURE() << error;
    return nullptr;
  }
  const abi::clap_plugin_factory* plugin_factory = library->plugin_factory();
  return std::make_unique<ClapControllerInstance>(std::move(library), nullptr, plugin_factory);
}

std::unique_ptr<ControllerInstance> open_vst3(bool in_process) {
  if (in_process) {
    // The new factory's reference passes to the instance, which releases it because there is no
    // module.
    return std::make_unique<Vst3ControllerInstance>(nullptr, framework::vst3::new_factory(remembering_descriptor()));
  }
  std::string error;
  std::unique_ptr<Vst3Module> module = Vst3Module::load(VORNIKEL_VST3_BUNDLE, error);
  if (module == nullptr) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  // Taken before the move below, after which `module` is null and could not be asked for it.
  vst3::IPluginFactory& factory = module->factory();
  return std::make_unique<Vst3ControllerInstance>(std::move(module), &factory);
}

}  // namespace

// Hashes the text id once, so the event carries the number that both standards use. `fraction` is
// the position within the range: 0 is the minimum, 1 the maximum.
HostEvent HostEvent::parameter(uint32_t time, std::string_view id_text, double fraction) {
  return {Kind::Parameter, time, framework::numeric_parameter_id(id_text), fraction};
}

// Null if the built binary could not be opened; the in-process way opens no file.
std::unique_ptr<ControllerInstance> open_controller_instance(Standard standard, bool in_process) {
  return standard == Standard::Clap ? open_clap(in_process) : open_vst3(in_process);
}

}  // namespace plugin_host

/*
 * Drives a plug-in as a CLAP or a VST3 host would, behind one interface, so that a test can run
 * unchanged under both standards. The instance comes either from the built plug-in file or from a
 * factory inside the test process. For each block, in_time_order merges the separate lists of
 * notes, values and controllers, callbacks translate each event into the standard's own form, and
 * the result goes to the plug-in's process call. Parameters are addressed by their position in
 * parameter_ids() and a fraction of their range. An instance must be activated before it
 * processes.
 */
#include "tests/host/abuse_instance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "framework/clap/abi/params.h"
#include "framework/clap/abi/process.h"
#include "framework/clap/abi/state.h"
#include "framework/clap/plugin_factory.h"
#include "framework/params/parameter_id.h"
#include "framework/vst3/abi/iaudio_processor.h"
#include "framework/vst3/abi/icomponent.h"
#include "framework/vst3/abi/iedit_controller.h"
#include "framework/vst3/abi/imidi_mapping.h"
#include "framework/vst3/text.h"
#include "framework/vst3/vst3_factory.h"
#include "src/identity.h"
#include "tests/host/remembering_descriptor.h"
#include "tools/plugin-host/clap/event_list.h"
#include "tools/plugin-host/clap/library.h"
#include "tools/plugin-host/clap/process_call.h"
#include "tools/plugin-host/clap/streams.h"
#include "tools/plugin-host/vst3/host_objects.h"
#include "tools/plugin-host/vst3/module.h"
#include "tools/plugin-host/vst3/process_call.h"

namespace plugin_host::abuse {
namespace {

// The largest MIDI data byte, so that controller value 127 becomes 1.0 and 64 about 0.504.
constexpr double kMidiDataMax = 127.0;

// Calls `note`, `value` and `controller` for the block's events in time order, as a host's list
// runs; at equal times the notes first, then the parameter values, then the controllers.
template <typename OnNote, typename OnValue, typename OnController>
void in_time_order(const BlockEvents& events, OnNote note, OnValue value, OnController controller) {
  // Stands for the time of a list that has run out. As the largest 64-bit number it loses to any
  // list with events left.
  constexpr uint64_t kNone = std::numeric_limits<uint64_t>::max();
  const auto time_at = [](auto list, size_t i) -> uint64_t { return i < list.size() ? list[i].time : kNone; };
  size_t n = 0, v = 0, c = 0;
  // A three-way merge that compares only the head of each list, so each list must already be
  // sorted. Notes at 0 and 64, values at 0 and 32 and a controller at 32 come out as note 0, value
  // 0, value 32, controller 32, note 64.
  for (;;) {
    const uint64_t note_time = time_at(events.notes, n);
    const uint64_t value_time = time_at(events.values, v);
    const uint64_t controller_time = time_at(events.controllers, c);
    if (note_time == kNone && value_time == kNone && controller_time == kNone) return;
    // The <= here and in the next branch is what settles the order at equal times.
    if (note_time <= value_time && note_time <= controller_time) {
      note(events.notes[n++]);
    } else if (value_time <= controller_time) {
      value(events.values[v++]);
    } else {
      controller(events.controllers[c++]);
    }
  }
}

// A host that offers the params and state extensions and ignores what the plug-in asks of them.
const abi::clap_host_params kHostParams{.rescan = [](const abi::clap_host*, uint32_t) {},
                                        .clear = [](const abi::clap_host*, abi::clap_id, uint32_t) {},
                                        .request_flush = [](const abi::clap_host*) {}};
const abi::clap_host_state kHostState{.mark_dirty = [](const abi::clap_host*) {}};
const abi::clap_host kClapHost{
    .clap_version = abi::CLAP_VERSION, .host_data = nullptr, .name = "abuse test", .vendor = "", .url = "",
    .version = "1",
    .get_extension = [](const abi::clap_host*, const char* id) -> const void* {
      // Compared by content, because the plug-in passes its own copy of the string, whose address
      // can differ from this one.
      if (std::strcmp(id, abi::CLAP_EXT_PARAMS) == 0) return &kHostParams;
      if (std::strcmp(id, abi::CLAP_EXT_STATE) == 0) return &kHostState;
      return nullptr;
    },
    .request_restart = [](const abi::clap_host*) {}, .request_process = [](const abi::clap_host*) {},
    .request_callback = [](const abi::clap_host*) {}};

// Runs the plug-in through CLAP's C interface. The instance belongs to this class and ends with
// destroy; the extension pointers belong to the plug-in and are valid only as long as it lives.
class ClapAbuseInstance final : public AbuseInstance {
 public:
  // `library` or `factory` owns the code of `plugin_factory`; either may be null.
  ClapAbuseInstance(std::unique_ptr<ClapLibrary> library, std::unique_ptr<framework::clap::PluginFactory> factory,
                    const abi::clap_plugin_factory* plugin_factory, const char* plugin_id)
      : library_(std::move(library)), factory_(std::move(factory)) {
    plugin_ = plugin_factory->create_plugin(plugin_factory, &kClapHost, plugin_id);
    EXPECT_NE(plugin_, nullptr);
    // CLAP allows get_extension only after init, so the lookups below have to follow it.
    EXPECT_TRUE(plugin_->init(plugin_));
    product_ = take_created_instance();
    params_ = static_cast<const abi::clap_plugin_params*>(plugin_->get_extension(plugin_, abi::CLAP_EXT_PARAMS));
    state_ = static_cast<const abi::clap_plugin_state*>(plugin_->get_extension(plugin_, abi::CLAP_EXT_STATE));
    EXPECT_NE(params_, nullptr);
    EXPECT_NE(state_, nullptr);
    // infos_ and ids_ are filled in the same order, so one index serves both. They're read once,
    // and later conversions rely on the ranges staying the same.
    infos_.resize(params_->count(plugin_));
    for (uint32_t i = 0; i < infos_.size(); ++i) {
      EXPECT_TRUE(params_->get_info(plugin_, i, &infos_[i]));
      ids_.push_back(infos_[i].id);
    }
  }
  ~ClapAbuseInstance() override {
    // destroy_abruptly has already destroyed the plug-in and left null; going on would destroy it
    // twice.
    if (plugin_ == nullptr) return;
    deactivate();
    plugin_->destroy(plugin_);
  }

  Standard standard() const override { return Standard::Clap; }

  bool activate(double sample_rate, uint32_t max_frames) override {
    if (!plugin_->activate(plugin_, sample_rate, 1, max_frames)) return false;
    // Set before processing starts, so that an instance whose start fails is still deactivated
    // later.
    active_ = true;
    return plugin_->start_processing(plugin_);
  }
  void deactivate() override {
    // Makes the call harmless on an inactive instance, which the destructor relies on.
    if (!active_) return;
    plugin_->stop_processing(plugin_);
    plugin_->deactivate(plugin_);
    active_ = false;
  }

  bool process(uint32_t frames, const BlockEvents& events, std::span<float* const> outputs) override {
    // The list is a member reused from block to block; without the clear, the last block's events
    // would play again.
    events_.clear();
    in_time_order(
        events,
        [&](const NoteEvent& note) {
          const uint16_t type = note.on ? abi::CLAP_EVENT_NOTE_ON : abi::CLAP_EVENT_NOTE_OFF;
          events_.add(note_event(type, note.time, note.key, note.on ? 0.8 : 0.0));
        },
        [&](const ValueEvent& value) {
          // The index picks the id and the range together, as CLAP wants the value in the
          // parameter's own units.
          events_.add(param_value_event(value.time, ids_[value.index], plain(value.index, value.fraction)));
        },
        [&](const ControllerEvent& controller) {
          // 0xb0 is the MIDI status for a control change on the first channel.
          events_.add(midi_event(controller.time, 0xb0, controller.number, controller.value));
        });
    // Every status but an error counts as success, including those that let the host put the
    // plug-in to sleep.
    return process_output_port(*plugin_, frames, outputs, events_.abi()) != abi::CLAP_PROCESS_ERROR;
  }

  const std::vector<uint32_t>& parameter_ids() const override { return ids_; }

  // The inverse of plain(): with a range of -12 to 12, a value of 6 gives 18 / 24 = 0.75.
  double fraction(size_t index) override {
    double value = 0.0;
    EXPECT_TRUE(params_->get_value(plugin_, ids_[index], &value));
    const abi::clap_param_info& info = infos_[index];
    return (value - info.min_value) / (info.max_value - info.min_value);
  }

  // Gives one line per parameter, so two descriptions can be compared as whole strings. A row that
  // fails is reported as a test failure and left out.
  std::string describe_parameters() override {
    std::string texts;
    for (uint32_t i = 0; i < params_->count(plugin_); ++i) {
      abi::clap_param_info info{};
      double value = 0.0;
      char text[256] = "";
      // The order matters: get_info fills in the id that the other two calls use, and get_value
      // supplies the number to be shown.
      if (!params_->get_info(plugin_, i, &info) || !params_->get_value(plugin_, info.id, &value) ||
          !params_->value_to_text(plugin_, info.id, value, text, sizeof text)) {
        ADD_FAILURE() << "row " << i << " does not describe itself";
        continue;
      }
      texts += text;
      texts += '\n';
    }
    return texts;
  }

  bool set_on_main(size_t index, double fraction) override {
    // The false tells the caller that nothing was changed.
    if (active_) return false;  // a CLAP host flushes from the audio thread while active
    ClapEventList events;
    events.add(param_value_event(0, ids_[index], plain(index, fraction)));
    params_->flush(plugin_, events.abi(), nullptr);
    return true;
  }

  std::vector<uint8_t> save() override {
    ClapOutStream out;
    EXPECT_TRUE(state_->save(plugin_, out.abi()));
    return out.bytes();
  }
  bool load(const std::vector<uint8_t>& bytes) override {
    ClapInStream in(bytes);
    return state_->load(plugin_, in.abi());
  }

  // Destroys the plug-in without stopping or deactivating it first. Afterwards this object may
  // only be destructed, as the other calls would go through the null pointer.
  void destroy_abruptly() override {
    plugin_->destroy(plugin_);
    plugin_ = nullptr;
  }

  const vornikel::VornikelPlugin* product() const override { return product_; }

 private:
  // Turns a fraction into the parameter's own units. Stepped parameters are rounded to a whole
  // step: with a range of 0 to 3, a fraction of 0.5 gives 1.5 and so 2.
  double plain(size_t index, double fraction) const {
    const abi::clap_param_info& info = infos_[index];
    const double value = info.min_value + fraction * (info.max_value - info.min_value);
    return (info.flags & abi::CLAP_PARAM_IS_STEPPED) != 0 ? std::round(value) : value;
  }

  std::unique_ptr<ClapLibrary> library_;  // first in, last out: they outlive the instance
  std::unique_ptr<framework::clap::PluginFactory> factory_;
  const abi::clap_plugin* plugin_ = nullptr;
  const abi::clap_plugin_params* params_ = nullptr;
  const abi::clap_plugin_state* state_ = nullptr;
  std::vector<abi::clap_param_info> infos_;
  std::vector<uint32_t> ids_;
  ClapEventList events_;
  const vornikel::VornikelPlugin* product_ = nullptr;
  bool active_ = false;
};

// A successful queryInterface adds a reference, which the caller must release; an interface that
// isn't offered gives null.
template <typename Interface>
Interface* query(vst3::FUnknown& object) {
  void* obj = nullptr;
  if (object.queryInterface(Interface::iid.data(), &obj) != vst3::kResultOk) return nullptr;
  return static_cast<Interface*>(obj);
}

// Runs the plug-in through its VST3 interfaces. The processor and the controller are queried from
// the component itself, and each pointer holds its own reference, given back in release_all.
class Vst3AbuseInstance final : public AbuseInstance {
 public:
  // `module` owns the code of `factory`; when it is null, this instance holds a reference to `factory`.
  Vst3AbuseInstance(std::unique_ptr<Vst3Module> module, vst3::IPluginFactory* factory, const char* class_id)
      : module_(std::move(module)), owned_factory_(module_ == nullptr ? factory : nullptr) {
    void* obj = nullptr;
    EXPECT_EQ(factory->createInstance(class_id, vst3::IComponent::iid.data(), &obj), vst3::kResultOk);
    component_ = static_cast<vst3::IComponent*>(obj);
    product_ = take_created_instance();
    EXPECT_EQ(component_->initialize(nullptr), vst3::kResultOk);
    processor_ = query<vst3::IAudioProcessor>(*component_);
    controller_ = query<vst3::IEditController>(*component_);
    EXPECT_NE(processor_, nullptr);
    EXPECT_NE(controller_, nullptr);
    // The handler is a member, so it's still alive when the destructor's body releases the
    // controller.
    controller_->setComponentHandler(&handler_);
    mapping_ = query<vst3::IMidiMapping>(*controller_);  // checked when a controller moves
    for (int32_t i = 0; i < controller_->getParameterCount(); ++i) {
      vst3::ParameterInfo info{};
      EXPECT_EQ(controller_->getParameterInfo(i, info), vst3::kResultOk);
      ids_.push_back(info.id);
    }
  }
  ~Vst3AbuseInstance() override {
    // Null after destroy_abruptly, when the interfaces are already released; the factory below
    // still has to be given back.
    if (component_ != nullptr) {
      deactivate();
      component_->terminate();
      release_all();
    }
    if (owned_factory_ != nullptr) owned_factory_->release();
  }

  Standard standard() const override { return Standard::Vst3; }

  bool activate(double sample_rate, uint32_t max_frames) override {
    vst3::ProcessSetup setup{.processMode = 0, .symbolicSampleSize = vst3::kSample32,
                             .maxSamplesPerBlock = static_cast<int32_t>(max_frames), .sampleRate = sample_rate};
    // Kept because each block's process context repeats it.
    sample_rate_ = sample_rate;
    // VST3 takes the setup only while the component is inactive, so it comes before setActive.
    if (processor_->setupProcessing(setup) != vst3::kResultOk) return false;
    if (component_->setActive(1) != vst3::kResultOk) return false;
    active_ = true;
    return processor_->setProcessing(1) == vst3::kResultOk;
  }
  void deactivate() override {
    if (!active_) return;
    processor_->setProcessing(0);
    component_->setActive(0);
    active_ = false;
  }

  bool process(uint32_t frames, const BlockEvents& events, std::span<float* const> outputs) override {
    events_.clear();
    changes_.clear();
    in_time_order(
        events,
        [&](const NoteEvent& note) {
          const auto time = static_cast<int32_t>(note.time);
          if (note.on) {
            events_.add_note_on(time, note.key, 0.8f);
          } else {
            events_.add_note_off(time, note.key);
          }
        },
        [&](const ValueEvent& value) {
          // VST3 automation is normalised, so the fraction goes in as it is, without the
          // conversion CLAP needs.
          changes_.add(ids_[value.index], static_cast<int32_t>(value.time), value.fraction);
        },
        [&](const ControllerEvent& controller) { add_controller(controller); });
    // Zeroed, so no flag claims a valid tempo or position; only the sample rate is filled in.
    vst3::ProcessContext context{};
    context.sampleRate = sample_rate_;
    return process_output_bus(*processor_, static_cast<int32_t>(frames), outputs, &events_, &changes_, &context) ==
           vst3::kResultOk;
  }

  const std::vector<uint32_t>& parameter_ids() const override { return ids_; }

  double fraction(size_t index) override { return controller_->getParamNormalized(ids_[index]); }

  std::string describe_parameters() override {
    std::string texts;
    for (int32_t i = 0; i < controller_->getParameterCount(); ++i) {
      vst3::ParameterInfo info{};
      vst3::String128 text{};
      if (controller_->getParameterInfo(i, info) != vst3::kResultOk ||
          controller_->getParamStringByValue(info.id, controller_->getParamNormalized(info.id), text) !=
              vst3::kResultOk) {
        ADD_FAILURE() << "row " << i << " does not describe itself";
        continue;
      }
      // The text arrives as UTF-16 and is converted to UTF-8 to fit the common string.
      texts += framework::vst3::utf8_text(text, std::size(text));
      texts += '\n';
    }
    return texts;
  }

  bool set_on_main(size_t index, double fraction) override {
    // Goes to the controller whether or not the instance is active, where the CLAP version refuses
    // while active.
    return controller_->setParamNormalized(ids_[index], fraction) == vst3::kResultOk;
  }

  std::vector<uint8_t> save() override {
    MemoryStream stream;
    EXPECT_EQ(component_->getState(&stream), vst3::kResultOk);
    return stream.bytes();
  }
  // As a host restores a project: the component's state, then the same bytes to the controller.
  bool load(const std::vector<uint8_t>& bytes) override {
    MemoryStream component_stream(bytes);
    if (component_->setState(&component_stream) != vst3::kResultOk) return false;
    // A new stream from the start, as the component has moved the first one's read position.
    MemoryStream controller_stream(bytes);
    return controller_->setComponentState(&controller_stream) == vst3::kResultOk;
  }

  // The host drops its references with the instance still active: no setActive(0), no terminate.
  void destroy_abruptly() override {
    release_all();
    // Keeps the destructor from deactivating, terminating and releasing a second time.
    component_ = nullptr;
  }

  const vornikel::VornikelPlugin* product() const override { return product_; }

 private:
  // As a host does: the parameter the plug-in maps the controller to, its value normalised.
  void add_controller(const ControllerEvent& controller) {
    vst3::ParamID id = 0;
    if (mapping_ == nullptr ||
        mapping_->getMidiControllerAssignment(0, 0, static_cast<vst3::CtrlNumber>(controller.number), id) !=
            vst3::kResultTrue) {
      ADD_FAILURE() << "no parameter for controller " << int{controller.number};
      return;
    }
    changes_.add(id, static_cast<int32_t>(controller.time), controller.value / kMidiDataMax);
  }

  void release_all() {
    // The mapping is optional, unlike the processor and the controller, which the constructor
    // expects to find.
    if (mapping_ != nullptr) mapping_->release();
    controller_->release();
    processor_->release();
    component_->release();
  }

  std::unique_ptr<Vst3Module> module_;  // first in, last out: it outlives the instance
  // Null when a module supplies the factory; otherwise the one reference that the destructor
  // releases.
  vst3::IPluginFactory* owned_factory_;
  ComponentHandler handler_;
  vst3::IComponent* component_ = nullptr;
  vst3::IAudioProcessor* processor_ = nullptr;
  vst3::IEditController* controller_ = nullptr;
  vst3::IMidiMapping* mapping_ = nullptr;
  std::vector<uint32_t> ids_;
  EventList events_;
  ParameterChanges changes_;
  const vornikel::VornikelPlugin* product_ = nullptr;
  double sample_rate_ = 0.0;
  bool active_ = false;
};

}  // namespace

// Converts the text id to its number and searches the ids in order. An unknown id records a test
// failure and gives 0, so the test goes on with the first parameter.
size_t AbuseInstance::index_of(const std::string& id_text) const {
  const uint32_t id = framework::numeric_parameter_id(id_text);
  const std::vector<uint32_t>& ids = parameter_ids();
  for (size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == id) return i;
  }
  ADD_FAILURE() << "no parameter " << id_text;
  return 0;
}

// Loads the built file for the standard. If that fails, the loader's error becomes a test failure
// and the result is null, which the caller must check.
std::unique_ptr<AbuseInstance> open_built(Standard standard) {
  std::string error;
  if (standard == Standard::Clap) {
    std::unique_ptr<ClapLibrary> library = ClapLibrary::open(VORNIKEL_CLAP_FILE, error);
    if (library == nullptr) {
      ADD_FAILURE() << error;
      return nullptr;
    }
    // Fetched before the library is moved into the call below. The pointer stays good, as the move
    // hands over ownership without moving the library itself.
    const abi::clap_plugin_factory* factory = library->plugin_factory();
    const std::string id(vornikel::plugin_descriptor().id);
    return std::make_unique<ClapAbuseInstance>(std::move(library), nullptr, factory, id.c_str());
  }
  std::unique_ptr<Vst3Module> module = Vst3Module::load(VORNIKEL_VST3_BUNDLE, error);
  if (module == nullptr) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  vst3::IPluginFactory& factory = module->factory();
  return std::make_unique<Vst3AbuseInstance>(std::move(module), &factory,
                                             vornikel::plugin_descriptor().vst3_class_id.data());
}

// Makes the instance from code linked into the test, through remembering_descriptor() instead of
// the plain descriptor, with no plug-in file to load.
std::unique_ptr<AbuseInstance> open_in_process(Standard standard) {
  const framework::PluginDescriptor& descriptor = remembering_descriptor();
  if (standard == Standard::Clap) {
    auto factory = std::make_unique<framework::clap::PluginFactory>(descriptor);
    const abi::clap_plugin_factory* plugin_factory = factory->abi();
    const std::string id(descriptor.id);
    return std::make_unique<ClapAbuseInstance>(nullptr, std::move(factory), plugin_factory, id.c_str());
  }
  // With a null module, the new instance takes over the factory's reference and releases it at the
  // end.
  return std::make_unique<Vst3AbuseInstance>(nullptr, framework::vst3::new_factory(descriptor),
                                             descriptor.vst3_class_id.data());
}

const char* standard_name(Standard standard) { return standard == Standard::Clap ? "CLAP" : "VST3"; }

}  // namespace plugin_host::abuse

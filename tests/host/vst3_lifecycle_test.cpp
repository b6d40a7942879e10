// A whole VST3 lifecycle through the built bundle, counting references as a host sees them. Under
// the asan preset a leak or a use after free here fails the run; the last release must report 0.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/clap/abi/entry.h"
#include "framework/clap/abi/factory.h"
#include "framework/clap/abi/host.h"
#include "framework/clap/abi/process.h"
#include "framework/vst3/abi/icomponent.h"
#include "framework/vst3/abi/iedit_controller.h"
#include "framework/vst3/abi/imidi_mapping.h"
#include "tools/plugin-host/clap_event_list.h"
#include "tools/plugin-host/vst3_host_objects.h"
#include "tools/plugin-host/vst3_module.h"

namespace plugin_host {
namespace {

constexpr char kClassId[] = "quistrane_vornik";
constexpr uint32_t kFrames = 128;

template <typename Interface>
Interface* query(vst3::FUnknown& object) {
  void* obj = nullptr;
  EXPECT_EQ(object.queryInterface(Interface::iid.data(), &obj), vst3::kResultOk);
  return static_cast<Interface*>(obj);
}

// One VST3 instance taken through every stage a host uses, each interface released on its own.
void run_vst3_lifecycle(Vst3Module& module) {
  void* obj = nullptr;
  ASSERT_EQ(module.factory().createInstance(kClassId, vst3::IComponent::iid.data(), &obj), vst3::kResultOk);
  auto* component = static_cast<vst3::IComponent*>(obj);
  ASSERT_EQ(component->initialize(nullptr), vst3::kResultOk);
  auto* processor = query<vst3::IAudioProcessor>(*component);
  auto* controller = query<vst3::IEditController>(*component);
  auto* mapping = query<vst3::IMidiMapping>(*controller);
  ASSERT_NE(processor, nullptr);
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(mapping, nullptr);
  ComponentHandler handler;
  ASSERT_EQ(controller->setComponentHandler(&handler), vst3::kResultOk);

  vst3::ProcessSetup setup{.processMode = 0, .symbolicSampleSize = vst3::kSample32, .maxSamplesPerBlock = kFrames,
                           .sampleRate = 44100.0};
  ASSERT_EQ(processor->setupProcessing(setup), vst3::kResultOk);
  ASSERT_EQ(component->setActive(1), vst3::kResultOk);
  ASSERT_EQ(processor->setProcessing(1), vst3::kResultOk);

  vst3::ParamID sustain = 0;
  ASSERT_EQ(mapping->getMidiControllerAssignment(0, 0, 64, sustain), vst3::kResultTrue);
  EventList events;
  events.add_note_on(0, 60, 0.9f);
  events.add_note_off(90, 60);
  ParameterChanges changes;
  changes.add(sustain, 10, 1.0);
  std::vector<float> left(kFrames), right(kFrames);
  float* channels[2] = {left.data(), right.data()};
  vst3::AudioBusBuffers output{};
  output.numChannels = 2;
  output.channelBuffers32 = channels;
  vst3::ProcessData data{};
  data.symbolicSampleSize = vst3::kSample32;
  data.numSamples = kFrames;
  data.numOutputs = 1;
  data.outputs = &output;
  data.inputEvents = &events;
  data.inputParameterChanges = &changes;
  for (int32_t frames : {static_cast<int32_t>(kFrames), 0, 17}) {
    data.numSamples = frames;
    EXPECT_EQ(processor->process(data), vst3::kResultOk);
  }
  EXPECT_EQ(events.references(), 1u);
  EXPECT_EQ(changes.references(), 1u);
  EXPECT_EQ(changes.getParameterData(0)->addRef(), 2u);  // the queue too: nothing kept
  changes.getParameterData(0)->release();

  MemoryStream saved;
  ASSERT_EQ(component->getState(&saved), vst3::kResultOk);
  MemoryStream component_state(saved.bytes()), controller_sync(saved.bytes()), own_state;
  EXPECT_EQ(component->setState(&component_state), vst3::kResultOk);
  EXPECT_EQ(controller->setComponentState(&controller_sync), vst3::kResultOk);
  EXPECT_EQ(controller->getState(&own_state), vst3::kResultOk);
  EXPECT_EQ(controller->setState(&own_state), vst3::kResultOk);
  for (const MemoryStream* stream : {&saved, &component_state, &controller_sync, &own_state}) {
    EXPECT_EQ(stream->references(), 1u);
  }

  ASSERT_EQ(processor->setProcessing(0), vst3::kResultOk);
  ASSERT_EQ(component->setActive(0), vst3::kResultOk);
  EXPECT_EQ(handler.references(), 2u);
  ASSERT_EQ(component->terminate(), vst3::kResultOk);
  EXPECT_EQ(handler.references(), 1u);
  EXPECT_EQ(mapping->release(), 3u);
  EXPECT_EQ(controller->release(), 2u);
  EXPECT_EQ(processor->release(), 1u);
  EXPECT_EQ(component->release(), 0u);
}

std::unique_ptr<Vst3Module> load_bundle() {
  std::string error;
  auto module = Vst3Module::load(VORNIKEL_VST3_BUNDLE, error);
  EXPECT_NE(module, nullptr) << error;
  return module;
}

TEST(Vst3LifecycleTest, EveryStageGivesBackItsReferences) {
  auto module = load_bundle();
  ASSERT_NE(module, nullptr);
  run_vst3_lifecycle(*module);
  run_vst3_lifecycle(*module);  // a second instance from the same factory
}

TEST(Vst3LifecycleTest, FactoryReferencesBalanceAcrossItsInterfaces) {
  auto module = load_bundle();
  ASSERT_NE(module, nullptr);
  // The module holds the factory and its two later interfaces: three references.
  EXPECT_EQ(module->factory().addRef(), 4u);
  EXPECT_EQ(module->factory().release(), 3u);
  void* obj = nullptr;
  ASSERT_EQ(module->factory().queryInterface(vst3::FUnknown::iid.data(), &obj), vst3::kResultOk);
  EXPECT_EQ(static_cast<vst3::FUnknown*>(obj)->release(), 3u);
  EXPECT_EQ(module->factory().queryInterface(vst3::IComponent::iid.data(), &obj), vst3::kNoInterface);
  EXPECT_EQ(obj, nullptr);
}

// A CLAP instance of the same library, alive while the VST3 instances come and go.
class ClapInstance {
 public:
  ClapInstance() {
    library_ = dlopen(VORNIKEL_CLAP_FILE, RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr) return;
    entry_ = static_cast<const abi::clap_plugin_entry*>(dlsym(library_, "clap_entry"));
    if (entry_ == nullptr || !entry_->init(VORNIKEL_CLAP_FILE)) return;
    const auto* factory = static_cast<const abi::clap_plugin_factory*>(entry_->get_factory("clap.plugin-factory"));
    if (factory == nullptr) return;
    plugin_ = factory->create_plugin(factory, &host_, "com.quistrane.vornikel");
  }
  ~ClapInstance() {
    if (plugin_ != nullptr) {
      plugin_->stop_processing(plugin_);
      plugin_->deactivate(plugin_);
      plugin_->destroy(plugin_);
    }
    if (entry_ != nullptr) entry_->deinit();
    if (library_ != nullptr) dlclose(library_);
  }
  bool start() {
    return plugin_ != nullptr && plugin_->init(plugin_) && plugin_->activate(plugin_, 48000.0, 1, kFrames) &&
           plugin_->start_processing(plugin_);
  }
  bool process_note() {
    ClapEventList events;
    events.add(note_event(abi::CLAP_EVENT_NOTE_ON, 3, 64, 0.8));
    std::vector<float> left(kFrames), right(kFrames);
    float* channels[2] = {left.data(), right.data()};
    abi::clap_audio_buffer output{.data32 = channels, .data64 = nullptr, .channel_count = 2, .latency = 0,
                                  .constant_mask = 0};
    const abi::clap_process call{.steady_time = -1, .frames_count = kFrames, .transport = nullptr,
                                 .audio_inputs = nullptr, .audio_outputs = &output, .audio_inputs_count = 0,
                                 .audio_outputs_count = 1, .in_events = events.abi(), .out_events = nullptr};
    return plugin_->process(plugin_, &call) == abi::CLAP_PROCESS_CONTINUE;
  }

 private:
  abi::clap_host host_{.clap_version = abi::CLAP_VERSION, .host_data = nullptr, .name = "test", .vendor = "",
                       .url = "", .version = "1", .get_extension = [](const abi::clap_host*, const char*) -> const void* {
                         return nullptr;
                       },
                       .request_restart = [](const abi::clap_host*) {}, .request_process = [](const abi::clap_host*) {},
                       .request_callback = [](const abi::clap_host*) {}};
  void* library_ = nullptr;
  const abi::clap_plugin_entry* entry_ = nullptr;
  const abi::clap_plugin* plugin_ = nullptr;
};

TEST(Vst3LifecycleTest, ClapAndVst3InstancesShareOneProcess) {
  ClapInstance clap;
  ASSERT_TRUE(clap.start());
  auto module = load_bundle();
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(clap.process_note());
  run_vst3_lifecycle(*module);
  EXPECT_TRUE(clap.process_note());
  module.reset();  // the VST3 library goes first, the CLAP instance keeps running
  EXPECT_TRUE(clap.process_note());
}

}  // namespace
}  // namespace plugin_host

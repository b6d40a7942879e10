// A whole VST3 lifecycle through the built bundle, counting references as a host sees them. Under
// the asan preset a leak or a use after free here fails the run; the last release must report 0.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/vst3/abi/icomponent.h"
#include "framework/vst3/abi/iedit_controller.h"
#include "framework/vst3/abi/imidi_mapping.h"
#include "tests/host/vst3_bundle_fixture.h"
#include "tools/plugin-host/load_plugin.h"
#include "tools/plugin-host/vst3/host_objects.h"
#include "tools/plugin-host/vst3/module.h"
#include "tools/plugin-host/vst3/process_call.h"

namespace plugin_host {
namespace {

constexpr uint32_t kLifecycleFrames = 128;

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

  vst3::ProcessSetup setup{.processMode = 0, .symbolicSampleSize = vst3::kSample32, .maxSamplesPerBlock = kLifecycleFrames,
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
  std::vector<float> left(kLifecycleFrames), right(kLifecycleFrames);
  float* channels[2] = {left.data(), right.data()};
  for (int32_t frames : {static_cast<int32_t>(kLifecycleFrames), 0, 17}) {
    EXPECT_EQ(process_output_bus(*processor, frames, channels, &events, &changes, nullptr), vst3::kResultOk);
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

// A CLAP instance of the same library keeps playing while a VST3 instance comes and goes.
TEST(Vst3LifecycleTest, ClapAndVst3InstancesShareOneProcess) {
  std::string error;
  std::unique_ptr<LoadedPlugin> clap = load_plugin(VORNIKEL_CLAP_FILE, error);
  ASSERT_NE(clap, nullptr) << error;
  ASSERT_TRUE(clap->activate(48000.0, kLifecycleFrames, error)) << error;
  std::vector<float> left(kLifecycleFrames), right(kLifecycleFrames);
  float* const channels[2] = {left.data(), right.data()};
  const TimedCommand note[] = {{3, {.kind = NoteCommand::Kind::NoteOn, .number = 64, .velocity = 0.8}}};
  auto module = load_bundle();
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(clap->process(kLifecycleFrames, note, channels));
  run_vst3_lifecycle(*module);
  EXPECT_TRUE(clap->process(kLifecycleFrames, {}, channels));
  module.reset();  // the VST3 side unloads first; the CLAP instance runs on
  EXPECT_TRUE(clap->process(kLifecycleFrames, {}, channels));
  clap->deactivate();
}

}  // namespace
}  // namespace plugin_host

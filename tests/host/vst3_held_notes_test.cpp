// The sustain pedal and all-notes-off act on held notes under VST3, where they arrive through the
// MIDI proxies, exactly as under CLAP, where they arrive as MIDI: one VornikelPlugin per standard,
// driven in step, compared in their held-note sets and key slots after every block.
#include <gtest/gtest.h>

#include <vector>

#include "framework/clap/abi/process.h"
#include "framework/clap/plugin_factory.h"
#include "framework/vst3/abi/iaudio_processor.h"
#include "framework/vst3/abi/icomponent.h"
#include "framework/vst3/abi/imidi_mapping.h"
#include "framework/vst3/vst3_factory.h"
#include "src/vornikel_plugin.h"
#include "tests/host/remembering_descriptor.h"
#include "tools/plugin-host/clap/event_list.h"
#include "tools/plugin-host/clap/process_call.h"
#include "tools/plugin-host/vst3/host_objects.h"
#include "tools/plugin-host/vst3/process_call.h"

namespace plugin_host {
namespace {

// Feeds one list of timed notes and controllers to a CLAP wrapper and a VST3 wrapper living in the
// same process, then compares the two products from the inside. Each side's play() translates the
// actions into its own standard's events and runs one block of kFrames samples; the test then
// reads the outcome through product(). Nothing is reset between blocks, so pedal and keys carry
// over and the steps depend on their order.
constexpr uint32_t kFrames = 64;

// One input event, neutral between the two standards. The time is a sample offset into the block,
// so it has to stay below kFrames; the latest one used here is 63.
struct Action {
  enum Kind { NoteOn, NoteOff, Controller } kind;
  uint32_t time;
  uint8_t number;  // key or controller
  uint8_t value;   // MIDI velocity or controller value
};

// The product under CLAP, fed MIDI for controllers as a CLAP host does.
class ClapSide {
 public:
  ClapSide() : factory_(remembering_descriptor()) {
    // The plugin receives the address of host_, which must therefore outlive it. As a member,
    // host_ goes away after the destructor body has destroyed the plugin.
    plugin_ = factory_.abi()->create_plugin(factory_.abi(), &host_, remembering_descriptor().id.data());
    EXPECT_TRUE(plugin_->init(plugin_));  // the CLAP wrapper builds the product here
    product_ = take_created_instance();
    EXPECT_TRUE(plugin_->activate(plugin_, 48000.0, 1, kFrames));
    EXPECT_TRUE(plugin_->start_processing(plugin_));
  }
  ~ClapSide() {
    // The constructor's steps undone in reverse, as CLAP requires: processing stops before
    // deactivation, and destroy comes last.
    plugin_->stop_processing(plugin_);
    plugin_->deactivate(plugin_);
    plugin_->destroy(plugin_);
  }
  void play(const std::vector<Action>& actions) {
    ClapEventList events;
    for (const Action& a : actions) {
      if (a.kind == Action::Controller) {
        // Status 0xB0 is a control change on the first MIDI channel, so number and value go out as
        // plain 7-bit data: a pedal value of 127 stays 127 here, where the VST3 side sends 1.0.
        events.add(midi_event(a.time, 0xB0, a.number, a.value));
      } else {
        const uint16_t type = a.kind == Action::NoteOn ? abi::CLAP_EVENT_NOTE_ON : abi::CLAP_EVENT_NOTE_OFF;
        events.add(note_event(type, a.time, a.number, a.value / 127.0));
      }
    }
    std::vector<float> left(kFrames), right(kFrames);
    float* channels[2] = {left.data(), right.data()};
    // CONTINUE is expected from every block, including those that end with no note held. The
    // samples themselves are not looked at.
    EXPECT_EQ(process_output_port(*plugin_, kFrames, channels, events.abi()), abi::CLAP_PROCESS_CONTINUE);
  }
  const vornikel::VornikelPlugin& product() const { return *product_; }

 private:
  abi::clap_host host_{.clap_version = abi::CLAP_VERSION,
                       .host_data = nullptr,
                       .name = "test",
                       .vendor = "",
                       .url = "",
                       .version = "1",
                       .get_extension = [](const abi::clap_host*, const char*) -> const void* { return nullptr; },
                       .request_restart = [](const abi::clap_host*) {},
                       .request_process = [](const abi::clap_host*) {},
                       .request_callback = [](const abi::clap_host*) {}};
  framework::clap::PluginFactory factory_;
  const abi::clap_plugin* plugin_ = nullptr;
  // Borrowed: the destructor ends plugin_ and does not delete this, so product() is of no use once
  // the side is gone.
  vornikel::VornikelPlugin* product_ = nullptr;
};

// The product under VST3, fed controllers through the parameters IMidiMapping names, as a VST3 host does.
class Vst3Side {
 public:
  Vst3Side() : factory_(framework::vst3::new_factory(remembering_descriptor())) {
    void* obj = nullptr;
    const char* class_id = remembering_descriptor().vst3_class_id.data();
    // The factory call and the two queries below each hand over a reference of their own, which is
    // why the destructor releases three interfaces although they belong to one component.
    EXPECT_EQ(factory_->createInstance(class_id, vst3::IComponent::iid.data(), &obj), vst3::kResultOk);
    component_ = static_cast<vst3::IComponent*>(obj);
    product_ = take_created_instance();
    EXPECT_EQ(component_->queryInterface(vst3::IAudioProcessor::iid.data(), &obj), vst3::kResultOk);
    processor_ = static_cast<vst3::IAudioProcessor*>(obj);
    EXPECT_EQ(component_->queryInterface(vst3::IMidiMapping::iid.data(), &obj), vst3::kResultOk);
    mapping_ = static_cast<vst3::IMidiMapping*>(obj);
    component_->initialize(nullptr);
    vst3::ProcessSetup setup{.processMode = 0, .symbolicSampleSize = vst3::kSample32,
                             .maxSamplesPerBlock = static_cast<int32_t>(kFrames), .sampleRate = 48000.0};
    // VST3 fixes this order: the setup is given while the component is inactive, then it is
    // activated, then processing starts.
    EXPECT_EQ(processor_->setupProcessing(setup), vst3::kResultOk);
    EXPECT_EQ(component_->setActive(1), vst3::kResultOk);
    EXPECT_EQ(processor_->setProcessing(1), vst3::kResultOk);
  }
  ~Vst3Side() {
    processor_->setProcessing(0);
    component_->setActive(0);
    component_->terminate();
    mapping_->release();
    processor_->release();
    component_->release();
    factory_->release();
  }
  void play(const std::vector<Action>& actions) {
    // Notes and controllers travel in separate lists, so their order relative to each other
    // survives in the sample offsets alone. In the first step the pedal at 10 must still act
    // before the release at 20.
    EventList events;
    ParameterChanges changes;
    for (const Action& a : actions) {
      if (a.kind == Action::Controller) {
        vst3::ParamID id = 0;
        // Asks for bus 0, channel 0. Without a mapping there is no parameter to send to, so the
        // assertion leaves play() before the block runs.
        ASSERT_EQ(mapping_->getMidiControllerAssignment(0, 0, a.number, id), vst3::kResultTrue);
        // Parameter values are normalized: 127 becomes 1.0 and 100 becomes about 0.787.
        changes.add(id, static_cast<int32_t>(a.time), a.value / 127.0);
      } else if (a.kind == Action::NoteOn) {
        events.add_note_on(static_cast<int32_t>(a.time), a.number, a.value / 127.0f);
      } else {
        events.add_note_off(static_cast<int32_t>(a.time), a.number, a.value / 127.0f);
      }
    }
    std::vector<float> left(kFrames), right(kFrames);
    float* channels[2] = {left.data(), right.data()};
    EXPECT_EQ(process_output_bus(*processor_, static_cast<int32_t>(kFrames), channels, &events, &changes, nullptr),
              vst3::kResultOk);
  }
  const vornikel::VornikelPlugin& product() const { return *product_; }

 private:
  vst3::IPluginFactory* factory_;
  vst3::IComponent* component_ = nullptr;
  vst3::IAudioProcessor* processor_ = nullptr;
  vst3::IMidiMapping* mapping_ = nullptr;
  vornikel::VornikelPlugin* product_ = nullptr;
};

// Lists the held keys in ascending order, so the expected lists in the steps must be sorted too.
std::vector<int> held(const vornikel::VornikelPlugin& plugin) {
  std::vector<int> notes;
  const auto flags = vornikel::held_note_flags(*plugin.note_link());
  for (int n = 0; n < 128; ++n) {
    if (flags[n]) notes.push_back(n);
  }
  return notes;
}

TEST(Vst3HeldNotesTest, PedalAndAllNotesOffThroughTheProxiesActAsUnderClap) {
  struct Step {
    const char* name;
    std::vector<Action> actions;
    std::vector<int> held;
  };
  // Traced: 60 is released at 20 with the pedal down since 10, so it stays until the pedal rises
  // in the second step, while 64 is still pressed and survives that. Controller 123 then clears 64
  // and 67 despite the pedal. The pedal from the third step is still down when 72 is released at
  // 8, so 72 stays until the pedal rises at 63, the block's last sample.
  const Step steps[] = {
      {"press 60 and 64, pedal down, release 60",
       {{Action::NoteOn, 0, 60, 100}, {Action::NoteOn, 0, 64, 100}, {Action::Controller, 10, 64, 127},
        {Action::NoteOff, 20, 60, 0}},
       {60, 64}},
      {"pedal up releases the held 60", {{Action::Controller, 5, 64, 0}}, {64}},
      {"pedal down, release 64, press 67", {{Action::Controller, 0, 64, 100}, {Action::NoteOff, 3, 64, 0},
                                            {Action::NoteOn, 40, 67, 90}}, {64, 67}},
      {"pressing a held note again keeps it down", {{Action::NoteOn, 0, 64, 80}}, {64, 67}},
      {"all notes off while the pedal holds", {{Action::Controller, 30, 123, 0}}, {}},
      {"the pedal is still down and holds new releases", {{Action::NoteOn, 0, 72, 100}, {Action::NoteOff, 8, 72, 0}},
       {72}},
      {"pedal up after all notes off", {{Action::Controller, 63, 64, 0}}, {}},
  };
  ClapSide clap;
  Vst3Side vst3;
  for (const vornikel::VornikelPlugin* product : {&clap.product(), &vst3.product()}) {
    product->params()->pedal_hold.set_plain(1.0f);  // the pedal holds notes only when asked to
  }
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    clap.play(step.actions);
    vst3.play(step.actions);
    EXPECT_EQ(held(clap.product()), step.held);
    EXPECT_EQ(held(vst3.product()), step.held);
    // Key slots and the pedal flag have no expected value written down; the two sides are held
    // against each other.
    EXPECT_EQ(vst3.product().key_slots(), clap.product().key_slots());
    EXPECT_EQ(vst3.product().controller().pedal_down, clap.product().controller().pedal_down);
  }
}

}  // namespace
}  // namespace plugin_host

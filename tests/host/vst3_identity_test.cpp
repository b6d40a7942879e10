// The built bundle as a VST3 host sees it before and after creating an instance.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "framework/vst3/abi/imidi_mapping.h"
#include "framework/vst3/abi/inote_expression_controller.h"
#include "framework/vst3/abi/iunit_info.h"
#include "framework/vst3/text.h"
#include "tests/host/vst3_bundle_fixture.h"
#include "tools/plugin-host/vst3/instance.h"
#include "tools/plugin-host/vst3/module.h"

namespace plugin_host {
namespace {

// Checks what the built bundle tells a host: first the factory's description of its class and its
// refusals, then the buses, processing setup, units and MIDI mapping of a live instance. The
// fixture loads the module afresh for each test, and the tests that need an instance create their
// own from it, so no state passes between them. Besides the right answers, the tests probe the
// nearest wrong input, such as an index one past the end or a null pointer, and expect an error
// result.
class Vst3IdentityTest : public Vst3BundleTest {};

// The same class is described through three generations of the factory interface, and a host may
// read whichever it knows, so the three records have to agree on id, category and name.
TEST_F(Vst3IdentityTest, FactoryReportsOneClassWithTheInstrumentsIdentity) {
  vst3::PFactoryInfo factory{};
  ASSERT_EQ(module_->factory().getFactoryInfo(&factory), vst3::kResultOk);
  EXPECT_STREQ(factory.vendor, "Quistrane");
  EXPECT_EQ(factory.flags, vst3::PFactoryInfo::kUnicode);
  ASSERT_EQ(module_->factory().countClasses(), 1);

  vst3::PClassInfo info{};
  ASSERT_EQ(module_->factory().getClassInfo(0, &info), vst3::kResultOk);
  // The id is 16 raw bytes with no terminator in the record, so it is compared by length; a string
  // comparison could run on into the next field.
  EXPECT_EQ(std::memcmp(info.cid, kClassId, 16), 0);
  EXPECT_EQ(info.cardinality, vst3::PClassInfo::kManyInstances);
  EXPECT_STREQ(info.category, "Audio Module Class");
  EXPECT_STREQ(info.name, "Vornikel");

  // The later factory interfaces come as pointers that may be null, so the test stops here rather
  // than call through one.
  ASSERT_NE(module_->factory2(), nullptr);
  vst3::PClassInfo2 info2{};
  ASSERT_EQ(module_->factory2()->getClassInfo2(0, &info2), vst3::kResultOk);
  EXPECT_EQ(std::memcmp(info2.cid, kClassId, 16), 0);
  EXPECT_STREQ(info2.category, "Audio Module Class");
  EXPECT_STREQ(info2.name, "Vornikel");
  EXPECT_STREQ(info2.subCategories, "Instrument|Synth");
  EXPECT_STREQ(info2.vendor, "Quistrane");
  EXPECT_STREQ(info2.version, "0.1.0");
  EXPECT_STREQ(info2.sdkVersion, "VST 3.6.14");

  ASSERT_NE(module_->factory3(), nullptr);
  vst3::PClassInfoW info_w{};
  ASSERT_EQ(module_->factory3()->getClassInfoUnicode(0, &info_w), vst3::kResultOk);
  EXPECT_EQ(std::memcmp(info_w.cid, kClassId, 16), 0);
  EXPECT_STREQ(info_w.category, "Audio Module Class");
  // In this record name, vendor and version are UTF-16 and are converted before comparing, with 64
  // as the field's capacity in characters. Category and subcategories are still narrow strings,
  // hence the plain comparison for them.
  EXPECT_EQ(utf8(info_w.name, 64), "Vornikel");
  EXPECT_STREQ(info_w.subCategories, "Instrument|Synth");
  EXPECT_EQ(utf8(info_w.vendor, 64), "Quistrane");
  EXPECT_EQ(utf8(info_w.version, 64), "0.1.0");
  EXPECT_EQ(utf8(info_w.sdkVersion, 64), "VST 3.6.14");
}

TEST_F(Vst3IdentityTest, ClassIndexOneAndNullInfoAreRefused) {
  vst3::PClassInfo info{};
  vst3::PClassInfo2 info2{};
  vst3::PClassInfoW info_w{};
  // With one class, 0 is the sole valid index; 1 is the first past the end, and -1 catches a check
  // that tests the upper bound alone.
  EXPECT_NE(module_->factory().getClassInfo(1, &info), vst3::kResultOk);
  EXPECT_NE(module_->factory().getClassInfo(-1, &info), vst3::kResultOk);
  // The index is valid here, so the refusal can come from the null pointer alone.
  EXPECT_NE(module_->factory().getClassInfo(0, nullptr), vst3::kResultOk);
  EXPECT_NE(module_->factory2()->getClassInfo2(1, &info2), vst3::kResultOk);
  EXPECT_NE(module_->factory3()->getClassInfoUnicode(1, &info_w), vst3::kResultOk);
  EXPECT_NE(module_->factory().getFactoryInfo(nullptr), vst3::kResultOk);
}

TEST_F(Vst3IdentityTest, UnknownClassIdOrInterfaceCreatesNothing) {
  struct Case {
    const char* name;
    const char* class_id;
    const char* interface_id;
  };
  // Also 16 characters long and different from kClassId in the last one, so a comparison that
  // stops early would take it for the real class.
  const char other_class[] = "quistrane_vornix";
  const vst3::Uid unknown_interface = vst3::make_uid(1, 2, 3, 4);
  const Case cases[] = {
      {"unknown class id", other_class, vst3::IComponent::iid.data()},
      {"null class id", nullptr, vst3::IComponent::iid.data()},
      {"unknown interface", kClassId, unknown_interface.data()},
      {"null interface", kClassId, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as a non-null value so that the null check below proves the factory cleared it,
    // instead of passing on a pointer that was null all along.
    void* obj = reinterpret_cast<void*>(0x1);
    EXPECT_NE(module_->factory().createInstance(c.class_id, c.interface_id, &obj), vst3::kResultOk);
    EXPECT_EQ(obj, nullptr);
  }
  // Kept out of the table because there is no output pointer to inspect afterwards.
  EXPECT_NE(module_->factory().createInstance(kClassId, vst3::IComponent::iid.data(), nullptr), vst3::kResultOk);
}

TEST_F(Vst3IdentityTest, BusesAreOneStereoOutputAndOneNoteInput) {
  auto instance = create_instance();
  ASSERT_NE(instance, nullptr);
  vst3::IComponent& component = instance->component();
  EXPECT_EQ(component.getBusCount(vst3::kAudio, vst3::kInput), 0);
  EXPECT_EQ(component.getBusCount(vst3::kAudio, vst3::kOutput), 1);
  EXPECT_EQ(component.getBusCount(vst3::kEvent, vst3::kInput), 1);
  EXPECT_EQ(component.getBusCount(vst3::kEvent, vst3::kOutput), 0);

  vst3::BusInfo audio{};
  ASSERT_EQ(component.getBusInfo(vst3::kAudio, vst3::kOutput, 0, audio), vst3::kResultOk);
  EXPECT_EQ(audio.mediaType, vst3::kAudio);
  EXPECT_EQ(audio.direction, vst3::kOutput);
  EXPECT_EQ(audio.channelCount, 2);
  EXPECT_EQ(audio.busType, vst3::BusInfo::kMain);
  EXPECT_EQ(audio.flags, vst3::BusInfo::kDefaultActive);

  vst3::BusInfo notes{};
  ASSERT_EQ(component.getBusInfo(vst3::kEvent, vst3::kInput, 0, notes), vst3::kResultOk);
  EXPECT_EQ(notes.mediaType, vst3::kEvent);
  EXPECT_EQ(notes.direction, vst3::kInput);
  EXPECT_EQ(utf8(notes.name, 128), "Note Input");
  EXPECT_EQ(notes.busType, vst3::BusInfo::kMain);
  EXPECT_EQ(notes.flags, vst3::BusInfo::kDefaultActive);

  vst3::BusInfo none{};
  // Each index asked for equals the bus count of its media type and direction, as checked above: 0
  // for audio in, 1 for audio out, 0 for events out. It is thus the first one that must fail.
  EXPECT_NE(component.getBusInfo(vst3::kAudio, vst3::kInput, 0, none), vst3::kResultOk);
  EXPECT_NE(component.getBusInfo(vst3::kAudio, vst3::kOutput, 1, none), vst3::kResultOk);
  EXPECT_NE(component.getBusInfo(vst3::kEvent, vst3::kOutput, 0, none), vst3::kResultOk);

  vst3::SpeakerArrangement arrangement = 0;
  ASSERT_EQ(instance->processor().getBusArrangement(vst3::kOutput, 0, arrangement), vst3::kResultOk);
  EXPECT_EQ(arrangement, vst3::kSpeakerArrStereo);
  EXPECT_NE(instance->processor().getBusArrangement(vst3::kInput, 0, arrangement), vst3::kResultOk);
}

// The host proposes a layout and the plugin accepts or refuses it; one instance takes the whole
// table in turn.
TEST_F(Vst3IdentityTest, SetBusArrangementsAcceptsOnlyNoInputAndStereoOut) {
  auto instance = create_instance();
  ASSERT_NE(instance, nullptr);
  vst3::SpeakerArrangement stereo = vst3::kSpeakerArrStereo;
  vst3::SpeakerArrangement mono = 0x1;
  // Both entries are stereo, so the count of two is the one reason to refuse this case.
  vst3::SpeakerArrangement pair[2] = {vst3::kSpeakerArrStereo, vst3::kSpeakerArrStereo};
  struct Case {
    const char* name;
    vst3::SpeakerArrangement* inputs;
    int32_t num_ins;
    vst3::SpeakerArrangement* outputs;
    int32_t num_outs;
    bool accepted;
  };
  const Case cases[] = {
      {"stereo out", nullptr, 0, &stereo, 1, true},
      {"mono out", nullptr, 0, &mono, 1, false},
      {"stereo in and out", &stereo, 1, &stereo, 1, false},
      {"two outputs", nullptr, 0, pair, 2, false},
      {"no output", nullptr, 0, nullptr, 0, false},
      {"null outputs", nullptr, 0, nullptr, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const vst3::tresult result = instance->processor().setBusArrangements(c.inputs, c.num_ins, c.outputs, c.num_outs);
    // Acceptance means exactly kResultTrue, while a refusal may carry any other code.
    EXPECT_EQ(result == vst3::kResultTrue, c.accepted);
  }
}

TEST_F(Vst3IdentityTest, SetupProcessingTakesOnly32BitSamplesAndAPositiveFiniteRate) {
  auto instance = create_instance();
  ASSERT_NE(instance, nullptr);
  struct Case {
    const char* name;
    int32_t sample_size;
    double rate;
    bool accepted;
  };
  // NaN and infinity need cases of their own: "rate <= 0" is false for both, so a check written
  // that way would let them through.
  const Case cases[] = {
      {"32-bit at 48 kHz", vst3::kSample32, 48000.0, true},
      {"64-bit samples", vst3::kSample64, 48000.0, false},
      {"rate 0", vst3::kSample32, 0.0, false},
      {"negative rate", vst3::kSample32, -44100.0, false},
      {"NaN rate", vst3::kSample32, std::numeric_limits<double>::quiet_NaN(), false},
      {"infinite rate", vst3::kSample32, std::numeric_limits<double>::infinity(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vst3::ProcessSetup setup{.processMode = 0, .symbolicSampleSize = c.sample_size, .maxSamplesPerBlock = 512,
                            .sampleRate = c.rate};
    EXPECT_EQ(instance->processor().setupProcessing(setup) == vst3::kResultOk, c.accepted);
  }
  EXPECT_EQ(instance->processor().canProcessSampleSize(vst3::kSample32), vst3::kResultTrue);
  EXPECT_EQ(instance->processor().canProcessSampleSize(vst3::kSample64), vst3::kResultFalse);
  EXPECT_EQ(instance->processor().getLatencySamples(), 0u);
  // An infinite tail tells the host to go on calling process after its input has ended, rather
  // than stop after a fixed time.
  EXPECT_EQ(instance->processor().getTailSamples(), vst3::kInfiniteTail);
}

TEST_F(Vst3IdentityTest, RootUnitFirstNoNoteExpressionsAndTheMidiControllersMapped) {
  auto instance = create_instance();
  ASSERT_NE(instance, nullptr);
  void* obj = nullptr;
  ASSERT_EQ(instance->component().queryInterface(vst3::IUnitInfo::iid.data(), &obj), vst3::kResultOk);
  auto* units = static_cast<vst3::IUnitInfo*>(obj);
  vst3::UnitInfo root{};
  ASSERT_EQ(units->getUnitInfo(0, root), vst3::kResultOk);
  EXPECT_EQ(root.id, vst3::kRootUnitId);
  EXPECT_EQ(root.parentUnitId, vst3::kNoParentUnitId);
  EXPECT_EQ(root.programListId, vst3::kNoProgramListId);
  // The count used as an index is one past the last unit, so this holds however many units there
  // are.
  EXPECT_NE(units->getUnitInfo(units->getUnitCount(), root), vst3::kResultOk);
  EXPECT_EQ(units->getProgramListCount(), 0);
  // A successful query added a reference; it is given back before obj is reused for the next
  // interface.
  units->release();

  ASSERT_EQ(instance->component().queryInterface(vst3::INoteExpressionController::iid.data(), &obj), vst3::kResultOk);
  auto* expressions = static_cast<vst3::INoteExpressionController*>(obj);
  EXPECT_EQ(expressions->getNoteExpressionCount(0, 0), 0);
  expressions->release();

  ASSERT_EQ(instance->component().queryInterface(vst3::IMidiMapping::iid.data(), &obj), vst3::kResultOk);
  auto* mapping = static_cast<vst3::IMidiMapping*>(obj);
  // The last two are not MIDI controller numbers: VST3 gives channel pressure and pitch bend
  // numbers above 127 so that they can be mapped the same way.
  const vst3::CtrlNumber mapped[] = {1, 2, 11, 64, 120, 123, vst3::kAfterTouch, vst3::kPitchBend};
  for (const vst3::CtrlNumber controller : mapped) {
    SCOPED_TRACE(controller);
    vst3::ParamID id = 0;
    ASSERT_EQ(mapping->getMidiControllerAssignment(0, 0, controller, id), vst3::kResultTrue);
    // The proxy is a hidden parameter the host cannot automate, and it is not saved.
    vst3::ParameterInfo info{};
    // Without this flag, a proxy absent from the parameter list would pass unnoticed, since the
    // flag checks in the loop would never run for it.
    bool listed = false;
    for (int32_t i = 0; i < instance->controller().getParameterCount(); ++i) {
      ASSERT_EQ(instance->controller().getParameterInfo(i, info), vst3::kResultOk);
      if (info.id != id) continue;
      listed = true;
      EXPECT_NE(info.flags & vst3::ParameterInfo::kIsHidden, 0);
      EXPECT_EQ(info.flags & vst3::ParameterInfo::kCanAutomate, 0);
    }
    EXPECT_TRUE(listed);
  }
  vst3::ParamID id = 0;
  EXPECT_EQ(mapping->getMidiControllerAssignment(0, 0, 7, id), vst3::kResultFalse);
  // Controller 64 is mapped on bus 0, as the loop has shown, so it is the bus index 1 that is
  // refused here.
  EXPECT_EQ(mapping->getMidiControllerAssignment(1, 0, 64, id), vst3::kResultFalse);
  mapping->release();
}

}  // namespace
}  // namespace plugin_host

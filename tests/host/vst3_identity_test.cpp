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
#include "tools/plugin-host/vst3_instance.h"
#include "tools/plugin-host/vst3_module.h"

namespace plugin_host {
namespace {

constexpr char kClassId[] = "quistrane_vornik";  // 16 bytes, the terminator is not part of it

std::string utf8(const char16_t* text, size_t capacity) { return framework::vst3::utf8_text(text, capacity); }

class Vst3IdentityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    module_ = Vst3Module::load(VORNIKEL_VST3_BUNDLE, error);
    ASSERT_NE(module_, nullptr) << error;
  }
  std::unique_ptr<Vst3Instance> create_instance() {
    std::string error;
    auto instance = Vst3Instance::create(*module_, kClassId, error);
    EXPECT_NE(instance, nullptr) << error;
    return instance;
  }
  std::unique_ptr<Vst3Module> module_;
};

TEST_F(Vst3IdentityTest, FactoryReportsOneClassWithTheInstrumentsIdentity) {
  abi::PFactoryInfo factory{};
  ASSERT_EQ(module_->factory().getFactoryInfo(&factory), abi::kResultOk);
  EXPECT_STREQ(factory.vendor, "Quistrane");
  EXPECT_EQ(factory.flags, abi::PFactoryInfo::kUnicode);
  ASSERT_EQ(module_->factory().countClasses(), 1);

  abi::PClassInfo info{};
  ASSERT_EQ(module_->factory().getClassInfo(0, &info), abi::kResultOk);
  EXPECT_EQ(std::memcmp(info.cid, kClassId, 16), 0);
  EXPECT_EQ(info.cardinality, abi::PClassInfo::kManyInstances);
  EXPECT_STREQ(info.category, "Audio Module Class");
  EXPECT_STREQ(info.name, "Vornikel");

  ASSERT_NE(module_->factory2(), nullptr);
  abi::PClassInfo2 info2{};
  ASSERT_EQ(module_->factory2()->getClassInfo2(0, &info2), abi::kResultOk);
  EXPECT_EQ(std::memcmp(info2.cid, kClassId, 16), 0);
  EXPECT_STREQ(info2.category, "Audio Module Class");
  EXPECT_STREQ(info2.name, "Vornikel");
  EXPECT_STREQ(info2.subCategories, "Instrument|Synth");
  EXPECT_STREQ(info2.vendor, "Quistrane");
  EXPECT_STREQ(info2.version, "0.1.0");
  EXPECT_STREQ(info2.sdkVersion, "VST 3.6.14");

  ASSERT_NE(module_->factory3(), nullptr);
  abi::PClassInfoW info_w{};
  ASSERT_EQ(module_->factory3()->getClassInfoUnicode(0, &info_w), abi::kResultOk);
  EXPECT_EQ(std::memcmp(info_w.cid, kClassId, 16), 0);
  EXPECT_STREQ(info_w.category, "Audio Module Class");
  EXPECT_EQ(utf8(info_w.name, 64), "Vornikel");
  EXPECT_STREQ(info_w.subCategories, "Instrument|Synth");
  EXPECT_EQ(utf8(info_w.vendor, 64), "Quistrane");
  EXPECT_EQ(utf8(info_w.version, 64), "0.1.0");
  EXPECT_EQ(utf8(info_w.sdkVersion, 64), "VST 3.6.14");
}

TEST_F(Vst3IdentityTest, ClassIndexOneAndNullInfoAreRefused) {
  abi::PClassInfo info{};
  abi::PClassInfo2 info2{};
  abi::PClassInfoW info_w{};
  EXPECT_NE(module_->factory().getClassInfo(1, &info), abi::kResultOk);
  EXPECT_NE(module_->factory().getClassInfo(-1, &info), abi::kResultOk);
  EXPECT_NE(module_->factory().getClassInfo(0, nullptr), abi::kResultOk);
  EXPECT_NE(module_->factory2()->getClassInfo2(1, &info2), abi::kResultOk);
  EXPECT_NE(module_->factory3()->getClassInfoUnicode(1, &info_w), abi::kResultOk);
  EXPECT_NE(module_->factory().getFactoryInfo(nullptr), abi::kResultOk);
}

TEST_F(Vst3IdentityTest, UnknownClassIdOrInterfaceCreatesNothing) {
  struct Case {
    const char* name;
    const char* class_id;
    const char* interface_id;
  };
  const char other_class[] = "quistrane_vornix";
  const abi::Uid unknown_interface = abi::make_uid(1, 2, 3, 4);
  const Case cases[] = {
      {"unknown class id", other_class, abi::IComponent::iid.data()},
      {"null class id", nullptr, abi::IComponent::iid.data()},
      {"unknown interface", kClassId, unknown_interface.data()},
      {"null interface", kClassId, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    void* obj = reinterpret_cast<void*>(0x1);
    EXPECT_NE(module_->factory().createInstance(c.class_id, c.interface_id, &obj), abi::kResultOk);
    EXPECT_EQ(obj, nullptr);
  }
  EXPECT_NE(module_->factory().createInstance(kClassId, abi::IComponent::iid.data(), nullptr), abi::kResultOk);
}

TEST_F(Vst3IdentityTest, BusesAreOneStereoOutputAndOneNoteInput) {
  auto instance = create_instance();
  ASSERT_NE(instance, nullptr);
  abi::IComponent& component = instance->component();
  EXPECT_EQ(component.getBusCount(abi::kAudio, abi::kInput), 0);
  EXPECT_EQ(component.getBusCount(abi::kAudio, abi::kOutput), 1);
  EXPECT_EQ(component.getBusCount(abi::kEvent, abi::kInput), 1);
  EXPECT_EQ(component.getBusCount(abi::kEvent, abi::kOutput), 0);

  abi::BusInfo audio{};
  ASSERT_EQ(component.getBusInfo(abi::kAudio, abi::kOutput, 0, audio), abi::kResultOk);
  EXPECT_EQ(audio.mediaType, abi::kAudio);
  EXPECT_EQ(audio.direction, abi::kOutput);
  EXPECT_EQ(audio.channelCount, 2);
  EXPECT_EQ(audio.busType, abi::BusInfo::kMain);
  EXPECT_EQ(audio.flags, abi::BusInfo::kDefaultActive);

  abi::BusInfo notes{};
  ASSERT_EQ(component.getBusInfo(abi::kEvent, abi::kInput, 0, notes), abi::kResultOk);
  EXPECT_EQ(notes.mediaType, abi::kEvent);
  EXPECT_EQ(notes.direction, abi::kInput);
  EXPECT_EQ(utf8(notes.name, 128), "Note Input");
  EXPECT_EQ(notes.busType, abi::BusInfo::kMain);
  EXPECT_EQ(notes.flags, abi::BusInfo::kDefaultActive);

  abi::BusInfo none{};
  EXPECT_NE(component.getBusInfo(abi::kAudio, abi::kInput, 0, none), abi::kResultOk);
  EXPECT_NE(component.getBusInfo(abi::kAudio, abi::kOutput, 1, none), abi::kResultOk);
  EXPECT_NE(component.getBusInfo(abi::kEvent, abi::kOutput, 0, none), abi::kResultOk);

  abi::SpeakerArrangement arrangement = 0;
  ASSERT_EQ(instance->processor().getBusArrangement(abi::kOutput, 0, arrangement), abi::kResultOk);
  EXPECT_EQ(arrangement, abi::kSpeakerArrStereo);
  EXPECT_NE(instance->processor().getBusArrangement(abi::kInput, 0, arrangement), abi::kResultOk);
}

TEST_F(Vst3IdentityTest, SetBusArrangementsAcceptsOnlyNoInputAndStereoOut) {
  auto instance = create_instance();
  ASSERT_NE(instance, nullptr);
  abi::SpeakerArrangement stereo = abi::kSpeakerArrStereo;
  abi::SpeakerArrangement mono = 0x1;
  abi::SpeakerArrangement pair[2] = {abi::kSpeakerArrStereo, abi::kSpeakerArrStereo};
  struct Case {
    const char* name;
    abi::SpeakerArrangement* inputs;
    int32_t num_ins;
    abi::SpeakerArrangement* outputs;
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
    const abi::tresult result = instance->processor().setBusArrangements(c.inputs, c.num_ins, c.outputs, c.num_outs);
    EXPECT_EQ(result == abi::kResultTrue, c.accepted);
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
  const Case cases[] = {
      {"32-bit at 48 kHz", abi::kSample32, 48000.0, true},
      {"64-bit samples", abi::kSample64, 48000.0, false},
      {"rate 0", abi::kSample32, 0.0, false},
      {"negative rate", abi::kSample32, -44100.0, false},
      {"NaN rate", abi::kSample32, std::numeric_limits<double>::quiet_NaN(), false},
      {"infinite rate", abi::kSample32, std::numeric_limits<double>::infinity(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    abi::ProcessSetup setup{.processMode = 0, .symbolicSampleSize = c.sample_size, .maxSamplesPerBlock = 512,
                            .sampleRate = c.rate};
    EXPECT_EQ(instance->processor().setupProcessing(setup) == abi::kResultOk, c.accepted);
  }
  EXPECT_EQ(instance->processor().canProcessSampleSize(abi::kSample32), abi::kResultTrue);
  EXPECT_EQ(instance->processor().canProcessSampleSize(abi::kSample64), abi::kResultFalse);
  EXPECT_EQ(instance->processor().getLatencySamples(), 0u);
  EXPECT_EQ(instance->processor().getTailSamples(), abi::kInfiniteTail);
}

TEST_F(Vst3IdentityTest, OneRootUnitNoNoteExpressionsAndTheMidiControllersMapped) {
  auto instance = create_instance();
  ASSERT_NE(instance, nullptr);
  void* obj = nullptr;
  ASSERT_EQ(instance->component().queryInterface(abi::IUnitInfo::iid.data(), &obj), abi::kResultOk);
  auto* units = static_cast<abi::IUnitInfo*>(obj);
  EXPECT_EQ(units->getUnitCount(), 1);
  abi::UnitInfo root{};
  ASSERT_EQ(units->getUnitInfo(0, root), abi::kResultOk);
  EXPECT_EQ(root.id, abi::kRootUnitId);
  EXPECT_EQ(root.parentUnitId, abi::kNoParentUnitId);
  EXPECT_EQ(root.programListId, abi::kNoProgramListId);
  EXPECT_NE(units->getUnitInfo(1, root), abi::kResultOk);
  EXPECT_EQ(units->getProgramListCount(), 0);
  units->release();

  ASSERT_EQ(instance->component().queryInterface(abi::INoteExpressionController::iid.data(), &obj), abi::kResultOk);
  auto* expressions = static_cast<abi::INoteExpressionController*>(obj);
  EXPECT_EQ(expressions->getNoteExpressionCount(0, 0), 0);
  expressions->release();

  ASSERT_EQ(instance->component().queryInterface(abi::IMidiMapping::iid.data(), &obj), abi::kResultOk);
  auto* mapping = static_cast<abi::IMidiMapping*>(obj);
  const abi::CtrlNumber mapped[] = {1, 2, 11, 64, 120, 123, abi::kAfterTouch, abi::kPitchBend};
  for (const abi::CtrlNumber controller : mapped) {
    SCOPED_TRACE(controller);
    abi::ParamID id = 0;
    ASSERT_EQ(mapping->getMidiControllerAssignment(0, 0, controller, id), abi::kResultTrue);
    // The proxy is a hidden parameter the host cannot automate, and it is not saved.
    abi::ParameterInfo info{};
    bool listed = false;
    for (int32_t i = 0; i < instance->controller().getParameterCount(); ++i) {
      ASSERT_EQ(instance->controller().getParameterInfo(i, info), abi::kResultOk);
      if (info.id != id) continue;
      listed = true;
      EXPECT_NE(info.flags & abi::ParameterInfo::kIsHidden, 0);
      EXPECT_EQ(info.flags & abi::ParameterInfo::kCanAutomate, 0);
    }
    EXPECT_TRUE(listed);
  }
  abi::ParamID id = 0;
  EXPECT_EQ(mapping->getMidiControllerAssignment(0, 0, 7, id), abi::kResultFalse);
  EXPECT_EQ(mapping->getMidiControllerAssignment(1, 0, 64, id), abi::kResultFalse);
  mapping->release();
}

}  // namespace
}  // namespace plugin_host

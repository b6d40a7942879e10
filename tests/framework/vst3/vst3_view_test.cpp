// The VST3 editor view driven through the factory, with a host frame whose run loop serves the
// view on the test's thread (the host's UI thread), and an editor that needs no display.
#include "framework/vst3/vst3_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "framework/params/parameter_id.h"
#include "framework/vst3/abi/iaudio_processor.h"
#include "framework/vst3/abi/icomponent.h"
#include "framework/vst3/abi/iedit_controller.h"
#include "framework/vst3/vst3_factory.h"
#include "tests/framework/vst3/recording_plugin.h"
#include "tools/plugin-host/vst3/host_frame.h"
#include "tools/plugin-host/vst3/host_objects.h"
#include "tools/plugin-host/vst3/process_call.h"

namespace framework::vst3 {
namespace {

using Edit = plugin_host::ComponentHandler::Edit;
using framework::testing::FakeEditorObject;
using framework::testing::LogCapture;

// Passed to `attached` as the parent window's id, cast to a pointer as the interface takes it; the
// fake editor records it in `parents`.
constexpr uintptr_t kParent = 0x3c00007;
const uint32_t kGain = numeric_parameter_id("gain");
const uint32_t kHold = numeric_parameter_id("hold");

// One instance behind the factory, its controller's handler (which swallows every edit: the
// processor hears of none of them) and a frame with a run loop.
class Instance {
 public:
  explicit Instance(abi::IPluginFactory& factory) {
    // The flag is static and shared by all instances, so it is on only while this one is created.
    // Left set, it would give an editor to the instance in the test that expects none.
    RecordingPlugin::with_editor = true;
    void* obj = nullptr;
    EXPECT_EQ(factory.createInstance(recording_descriptor().vst3_class_id.data(), abi::IComponent::iid.data(), &obj),
              abi::kResultOk);
    RecordingPlugin::with_editor = false;
    component_ = static_cast<abi::IComponent*>(obj);
    // Has to be read before another instance is created, since `last()` then moves on to the newer
    // one.
    plugin = RecordingPlugin::last();
    EXPECT_EQ(component_->initialize(nullptr), abi::kResultOk);
    // The query adds a reference of its own, which is why the destructor releases the controller
    // as well as the component.
    component_->queryInterface(abi::IEditController::iid.data(), &obj);
    controller = static_cast<abi::IEditController*>(obj);
    controller->setComponentHandler(&handler);
  }
  ~Instance() {
    // The handler and the frame are members and are destroyed after this body, so the adapter must
    // let go of them here. The component is released last, so that its count can be checked at 0.
    // A test releases its views before its Instance goes, or the counts below would not come out.
    controller->setComponentHandler(nullptr);
    component_->terminate();
    controller->release();
    EXPECT_EQ(component_->release(), 0u);
    EXPECT_EQ(frame.references(), 1u) << "every frame reference given back";
  }
  // A copy would release the same references a second time.
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  // The caller releases the view. The frame is set before `attached` is called, because attaching
  // fails without the run loop that the frame provides. A null view is recorded as a failure and
  // still returned.
  abi::IPlugView* create_view() {
    abi::IPlugView* view = controller->createView("editor");
    EXPECT_NE(view, nullptr);
    if (view != nullptr) view->setFrame(&frame);
    return view;
  }
  // Serves the run loop until `edits` edits have arrived, or a bound passes.
  void pump_until(size_t edits) {
    // The bound turns missing edits into a failed size check in the caller instead of a test that
    // hangs.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // `edits` is the total since the instance was made, not since this call, because nothing here
    // clears the list.
    while (handler.edits.size() < edits && std::chrono::steady_clock::now() < give_up) {
      frame.run_once(std::chrono::milliseconds(50));
    }
  }
  // Dereferenced without a check. It is filled when the adapter asks the plug-in for its editor,
  // which happens while the constructor has the flag on.
  FakeEditorObject& editor() const { return *plugin->fake_editor; }
  framework::testing::TestParams& values() const { return plugin->params; }

  RecordingPlugin* plugin = nullptr;
  abi::IEditController* controller = nullptr;
  plugin_host::ComponentHandler handler;
  plugin_host::HostFrame frame;

 private:
  abi::IComponent* component_ = nullptr;
};

class Vst3ViewTest : public ::testing::Test {
 protected:
  void SetUp() override { factory_ = new_factory(recording_descriptor()); }
  // Instances declared in a test body are destroyed before this runs, so the factory should hold
  // its last reference.
  void TearDown() override { EXPECT_EQ(factory_->release(), 0u); }

  abi::IPluginFactory* factory_ = nullptr;
};

// The view's content scale interface (a reference the caller releases); null when it has none.
abi::IPlugViewContentScaleSupport* scale_support(abi::IPlugView* view) {
  void* obj = nullptr;
  if (view->queryInterface(abi::IPlugViewContentScaleSupport::iid.data(), &obj) != abi::kResultOk) return nullptr;
  return static_cast<abi::IPlugViewContentScaleSupport*>(obj);
}

abi::ViewRect rect(int32_t width, int32_t height) { return {.left = 0, .top = 0, .right = width, .bottom = height}; }

TEST_F(Vst3ViewTest, AProductWithoutAnEditorHasNoView) {
  void* obj = nullptr;
  // Created with the static flag off, so the plug-in's editor() returns null. Asking for the
  // controller directly makes its reference the sole one, and the release below ends the instance.
  ASSERT_EQ(factory_->createInstance(recording_descriptor().vst3_class_id.data(), abi::IEditController::iid.data(), &obj),
            abi::kResultOk);
  auto* controller = static_cast<abi::IEditController*>(obj);
  EXPECT_EQ(controller->createView("editor"), nullptr);
  EXPECT_EQ(controller->release(), 0u);
}

TEST_F(Vst3ViewTest, OnlyTheX11EmbedTypeIsOfferedAndOnlyTheEditorView) {
  Instance instance(*factory_);
  EXPECT_EQ(instance.controller->createView("other"), nullptr);
  abi::IPlugView* view = instance.create_view();
  EXPECT_EQ(view->isPlatformTypeSupported("X11EmbedWindowID"), abi::kResultTrue);
  EXPECT_EQ(view->isPlatformTypeSupported("HWND"), abi::kResultFalse);
  // A refused type must not touch the editor: `parents`, checked below, holds one entry, from the
  // successful call after this one.
  EXPECT_EQ(view->attached(reinterpret_cast<void*>(kParent), "HWND"), abi::kResultFalse);
  ASSERT_EQ(view->attached(reinterpret_cast<void*>(kParent), "X11EmbedWindowID"), abi::kResultOk);
  EXPECT_EQ(instance.editor().parents, std::vector<uint64_t>{kParent});
  EXPECT_EQ(instance.frame.handler_count(), 1u);
  EXPECT_EQ(view->removed(), abi::kResultOk);
  // Attaching registered one handler with the host's run loop. Left there after removal, it could
  // still be called for a window that is closed.
  EXPECT_EQ(instance.frame.handler_count(), 0u) << "the handler left the run loop";
  EXPECT_EQ(instance.editor().closed, 1);
  EXPECT_EQ(view->release(), 0u);
}

TEST_F(Vst3ViewTest, SizesFollowTheContentScaleAndAreClamped) {
  Instance instance(*factory_);
  abi::IPlugView* view = instance.create_view();
  abi::IPlugViewContentScaleSupport* scale = scale_support(view);
  ASSERT_NE(scale, nullptr);
  abi::ViewRect size;
  ASSERT_EQ(view->getSize(&size), abi::kResultOk);
  EXPECT_EQ(size.width(), 900);
  EXPECT_EQ(size.height(), 580);
  EXPECT_EQ(view->canResize(), abi::kResultTrue);
  ASSERT_EQ(view->attached(reinterpret_cast<void*>(kParent), "X11EmbedWindowID"), abi::kResultOk);

  // Sizes on the host's side are physical: the base of 900 x 580 becomes 1800 x 1160 at a scale of
  // 2. The view is already attached, so the change has to be passed on as a resize request.
  ASSERT_EQ(scale->setContentScaleFactor(2.0f), abi::kResultTrue);
  ASSERT_EQ(instance.frame.resizes.size(), 1u) << "the host is asked for the scaled size";
  EXPECT_EQ(instance.frame.resizes[0].width(), 1800);
  EXPECT_EQ(instance.frame.resizes[0].height(), 1160);
  // The host gives physical pixels and the editor gets logical ones: 2700 / 2 = 1350 and 1740 / 2
  // = 870.
  abi::ViewRect wanted = rect(2700, 1740);
  ASSERT_EQ(view->onSize(&wanted), abi::kResultOk);
  const EditorWindowSize seen = instance.editor().window->seen_size();
  EXPECT_EQ(seen.width, 1350.0f);
  EXPECT_EQ(seen.height, 870.0f);
  EXPECT_EQ(seen.scale, 2.0f);

  // At a scale of 2 the smallest size is 1800 x 1160 and the greatest width is 3600, or 1800
  // logical. Each side is clamped on its own: 99999 x 100 comes back as 3600 wide, the maximum,
  // and 1160 high, the minimum.
  for (auto [in, out] : {std::pair{rect(10, 10), rect(1800, 1160)}, std::pair{rect(99999, 100), rect(3600, 1160)}}) {
    ASSERT_EQ(view->checkSizeConstraint(&in), abi::kResultTrue);
    EXPECT_EQ(in.width(), out.width());
    EXPECT_EQ(in.height(), out.height());
  }
  // A factor of zero is refused, as it would leave no valid size.
  EXPECT_EQ(scale->setContentScaleFactor(0.0f), abi::kResultFalse);
  EXPECT_EQ(view->onKeyDown(u'a', 0, 0), abi::kResultTrue);
  EXPECT_EQ(view->onKeyUp(u'a', 0, 0), abi::kResultTrue);
  ASSERT_EQ(instance.editor().keys.size(), 2u);
  EXPECT_TRUE(instance.editor().keys[0].pressed);
  EXPECT_FALSE(instance.editor().keys[1].pressed);
  EXPECT_EQ(instance.editor().keys[1].character, u'a');
  // This interface carries its own reference, which has to go before the view's count can reach 0.
  scale->release();
  view->removed();
  EXPECT_EQ(view->release(), 0u);
}

// Below the base the view keeps the base layout: the constraint rounds up to it, and a host that
// sizes its frame smaller anyway is answered with success while the editor stays at the base.
TEST_F(Vst3ViewTest, TheSmallestSizeIsTheBaseAtEveryScale) {
  Instance instance(*factory_);
  abi::IPlugView* view = instance.create_view();
  abi::IPlugViewContentScaleSupport* scale = scale_support(view);
  ASSERT_NE(scale, nullptr);
  ASSERT_EQ(view->attached(reinterpret_cast<void*>(kParent), "X11EmbedWindowID"), abi::kResultOk);
  for (const float factor : {1.0f, 1.5f}) {
    SCOPED_TRACE(factor);
    ASSERT_EQ(scale->setContentScaleFactor(factor), abi::kResultTrue);
    // The cast truncates, but both factors give whole numbers here: at 1.5, 900 x 580 becomes 1350
    // x 870 and 700 x 450 becomes 1050 x 675.
    const auto physical = [factor](float logical) { return static_cast<int32_t>(logical * factor); };
    abi::ViewRect small = rect(physical(700), physical(450));
    ASSERT_EQ(view->checkSizeConstraint(&small), abi::kResultTrue);
    EXPECT_EQ(small.width(), physical(900));
    EXPECT_EQ(small.height(), physical(580));

    // The constraint check has rewritten `small` to the base size, so the too-small size has to be
    // built again for onSize.
    small = rect(physical(700), physical(450));
    EXPECT_EQ(view->onSize(&small), abi::kResultOk);
    abi::ViewRect size;
    ASSERT_EQ(view->getSize(&size), abi::kResultOk);
    EXPECT_EQ(size.width(), physical(900));
    EXPECT_EQ(size.height(), physical(580));
    const EditorWindowSize seen = instance.editor().window->seen_size();
    EXPECT_EQ(seen.width, 900.0f) << "the base layout, which the window crops";
    EXPECT_EQ(seen.height, 580.0f);
  }
  scale->release();
  view->removed();
  EXPECT_EQ(view->release(), 0u);
}

TEST_F(Vst3ViewTest, EditsReachTheHostOnItsUiThreadAndTheProcessorWithoutTheHost) {
  Instance instance(*factory_);
  abi::IPlugView* view = instance.create_view();
  ASSERT_EQ(view->attached(reinterpret_cast<void*>(kParent), "X11EmbedWindowID"), abi::kResultOk);
  framework::testing::FakeWindow& window = *instance.editor().window;
  window.click(instance.values().hold);
  window.drag(instance.values().gain, {0.25f, 0.5f, 0.75f});
  // A click makes three edits (begin, perform, end) and a drag over three values makes five, so 3
  // + 5 = 8 are due. They reach the handler as the run loop is served.
  instance.pump_until(8);

  const std::vector<Edit>& edits = instance.handler.edits;
  ASSERT_EQ(edits.size(), 8u);
  const std::vector<std::pair<Edit::Kind, uint32_t>> want = {
      {Edit::Kind::Begin, kHold}, {Edit::Kind::Perform, kHold}, {Edit::Kind::End, kHold},
      {Edit::Kind::Begin, kGain}, {Edit::Kind::Perform, kGain}, {Edit::Kind::Perform, kGain},
      {Edit::Kind::Perform, kGain}, {Edit::Kind::End, kGain}};
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(edits[i].kind, want[i].first) << i;
    EXPECT_EQ(edits[i].id, want[i].second) << i;
    EXPECT_EQ(edits[i].thread, std::this_thread::get_id()) << "on the host's UI thread: " << i;
  }
  EXPECT_EQ(edits[1].value, 1.0);
  // The drag begins at index 3 and its values sit at 4 to 6, so this is the last one.
  EXPECT_DOUBLE_EQ(edits[6].value, 0.75) << "normalized values";
  EXPECT_EQ(instance.controller->getParamNormalized(kHold), 1.0);

  // The handler forwarded nothing; the processor's next block sees the values anyway.
  abi::ProcessSetup setup{.processMode = 0, .symbolicSampleSize = abi::kSample32, .maxSamplesPerBlock = 512,
                          .sampleRate = 48000.0};
  void* obj = nullptr;
  ASSERT_EQ(instance.controller->queryInterface(abi::IAudioProcessor::iid.data(), &obj), abi::kResultOk);
  auto* processor = static_cast<abi::IAudioProcessor*>(obj);
  abi::IComponent* component = nullptr;
  // Instance keeps its component private, so the test queries for it. This reference and the
  // processor's are both released below, before Instance checks its count.
  processor->queryInterface(abi::IComponent::iid.data(), reinterpret_cast<void**>(&component));
  ASSERT_EQ(processor->setupProcessing(setup), abi::kResultOk);
  ASSERT_EQ(component->setActive(1), abi::kResultOk);
  ASSERT_EQ(processor->setProcessing(1), abi::kResultOk);
  std::vector<float> left(64), right(64);
  float* channels[2] = {left.data(), right.data()};
  // No change list is passed in, so the dragged gain cannot have come from the host: the block
  // sees it because the edit has already reached the plug-in's own parameters.
  ASSERT_EQ(plugin_host::process_output_bus(*processor, 64, channels, nullptr, nullptr, nullptr), abi::kResultOk);
  ASSERT_FALSE(instance.plugin->calls.empty());
  EXPECT_FLOAT_EQ(instance.plugin->calls.back().gain, instance.values().gain.value());
  EXPECT_FLOAT_EQ(instance.values().gain.normalized(), 0.75f);
  // Undoes the start in reverse order: processing, activation, then the two references.
  processor->setProcessing(0);
  component->setActive(0);
  component->release();
  processor->release();
  view->removed();
  EXPECT_EQ(view->release(), 0u);
}

TEST_F(Vst3ViewTest, RemovingMidDragEndsTheGestureOnTheUiThreadAfterTheWindowIsGone) {
  Instance instance(*factory_);
  abi::IPlugView* view = instance.create_view();
  ASSERT_EQ(view->attached(reinterpret_cast<void*>(kParent), "X11EmbedWindowID"), abi::kResultOk);
  // Begins a gesture and sends one value but no end. `removed` has to add the missing end, which
  // makes three edits.
  instance.editor().window->hold(instance.values().gain, 0.5f);
  bool window_gone_at_end = false;
  // Sampled inside the callback, because once `removed` has returned the window is gone in either
  // order and the two could not be told apart.
  instance.handler.on_edit = [&](const Edit& edit) {
    if (edit.kind == Edit::Kind::End) window_gone_at_end = instance.editor().window == nullptr;
  };
  ASSERT_EQ(view->removed(), abi::kResultOk);
  const std::vector<Edit>& edits = instance.handler.edits;
  ASSERT_EQ(edits.size(), 3u) << "delivered by removed itself, the run loop not served";
  EXPECT_EQ(edits[0].kind, Edit::Kind::Begin);
  EXPECT_EQ(edits[2].kind, Edit::Kind::End);
  EXPECT_EQ(edits[2].thread, std::this_thread::get_id());
  EXPECT_TRUE(window_gone_at_end);
  EXPECT_EQ(view->release(), 0u);
}

TEST_F(Vst3ViewTest, WithoutADisplayAttachedFailsWithOneLogLineAndTheInstanceStillWorks) {
  Instance instance(*factory_);
  // Set before `attached`, the call that has to fail for want of a display; creating the view
  // still succeeds.
  instance.editor().display = false;
  abi::IPlugView* view = instance.create_view();
  // Capture starts after the view is made, so the count is for the failing `attached`.
  LogCapture log;
  EXPECT_EQ(view->attached(reinterpret_cast<void*>(kParent), "X11EmbedWindowID"), abi::kResultFalse);
  // Either level will do, but the two together must come to one line.
  EXPECT_EQ(log.count(log::Level::Warn) + log.count(log::Level::Error), 1u);
  EXPECT_EQ(instance.frame.handler_count(), 0u) << "nothing left in the run loop";
  EXPECT_EQ(view->release(), 0u);
}

TEST_F(Vst3ViewTest, WithoutARunLoopAttachedFails) {
  Instance instance(*factory_);
  // Goes to the controller directly instead of through create_view, which would set the frame. The
  // view therefore has no run loop to register with.
  abi::IPlugView* view = instance.controller->createView("editor");
  LogCapture log;
  EXPECT_EQ(view->attached(reinterpret_cast<void*>(kParent), "X11EmbedWindowID"), abi::kResultFalse);
  EXPECT_EQ(log.count(log::Level::Warn), 1u);
  // The editor was never asked to open a window, so the missing run loop is noticed before that
  // step.
  EXPECT_TRUE(instance.editor().parents.empty());
  EXPECT_EQ(view->release(), 0u);
}

TEST_F(Vst3ViewTest, TwoInstancesViewsEditTheirOwnParametersAndEachOpeningIsFresh) {
  Instance first(*factory_);
  Instance second(*factory_);
  abi::IPlugView* first_view = first.create_view();
  abi::IPlugView* second_view = second.create_view();
  // The same two views are attached and removed in each round, so a view has to be usable again
  // after `removed`, and edits left over from one round would upset the counts of the next.
  for (int round = 0; round < 20; ++round) {
    ASSERT_EQ(first_view->attached(reinterpret_cast<void*>(kParent), "X11EmbedWindowID"), abi::kResultOk);
    ASSERT_EQ(second_view->attached(reinterpret_cast<void*>(kParent + 1), "X11EmbedWindowID"), abi::kResultOk);
    first.editor().window->click(first.values().hold);
    second.editor().window->drag(second.values().gain, {0.1f});
    // The lists are not cleared between rounds and each round adds three edits to each, so the
    // targets are totals: 3 after the first round, 60 after the last.
    first.pump_until(3 * (round + 1));
    second.pump_until(3 * (round + 1));
    first_view->removed();
    second_view->removed();
  }
  // An even number of clicks brings the toggle back to where it began; a lost or doubled click
  // would leave it on.
  EXPECT_FALSE(first.values().hold.value()) << "20 toggles";
  EXPECT_FALSE(second.values().hold.value());
  EXPECT_FLOAT_EQ(second.values().gain.normalized(), 0.1f);
  EXPECT_NE(first.values().gain.normalized(), 0.1f);
  EXPECT_EQ(first.handler.edits.size(), 60u);
  EXPECT_EQ(second.handler.edits.size(), 60u);
  // With both views open at once, an edit that reached the wrong instance would show up as a
  // foreign id in one of these lists.
  for (const Edit& edit : first.handler.edits) EXPECT_EQ(edit.id, kHold);
  for (const Edit& edit : second.handler.edits) EXPECT_EQ(edit.id, kGain);
  EXPECT_EQ(first.editor().closed, 20);
  EXPECT_EQ(first_view->release(), 0u);
  EXPECT_EQ(second_view->release(), 0u);
}

}  // namespace
}  // namespace framework::vst3

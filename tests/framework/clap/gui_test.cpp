// The CLAP gui extension and the editor's host gestures, driven through the factory with an
// editor that needs no display.
#include "framework/clap/abi/gui.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "framework/clap/abi/params.h"
#include "framework/clap/abi/process.h"
#include "framework/clap/plugin_factory.h"
#include "framework/params/parameter_id.h"
#include "tests/framework/clap/fake_product.h"
#include "tools/plugin-host/clap/event_list.h"
#include "tools/plugin-host/clap/output_events.h"

namespace framework::clap {
namespace {

using framework::testing::FakeEditorObject;
using plugin_host::ClapOutputEvents;
using plugin_host::ClapParamEvent;
using testing::FakeHost;
using testing::LogRecorder;
using testing::ProductRecord;
using testing::product_record;

// The tests need no real window behind this id; they only expect it back in the editor's list of
// parents.
constexpr clap_xwnd kParent = 0x2a00005;

// Gesture marks have no value, so begin and end use 0.0. Events are compared as a whole, and the
// recorded ones must match in that field too.
ClapParamEvent begin(uint32_t id) { return {CLAP_EVENT_PARAM_GESTURE_BEGIN, id, 0.0}; }
ClapParamEvent value(uint32_t id, double v) { return {CLAP_EVENT_PARAM_VALUE, id, v}; }
ClapParamEvent end(uint32_t id) { return {CLAP_EVENT_PARAM_GESTURE_END, id, 0.0}; }

// Events carry numeric ids, so the expected ones are derived from the parameters' names.
const uint32_t kGain = numeric_parameter_id("gain");
const uint32_t kHold = numeric_parameter_id("hold");

// One instance with a host that offers params; its editor is the fake one.
struct Instance {
  // The params extension is switched on before the plug-in exists, so it is there whenever the
  // adapter asks for it. The last recorded editor belongs to this instance only because it is
  // picked up right after init, before another instance can add its own. The list would be empty
  // here without with_editor, which the test class sets in SetUp.
  explicit Instance(PluginFactory& factory) {
    host.offer_params = true;
    plugin = factory.abi()->create_plugin(factory.abi(), &host.abi, "org.example.fake");
    EXPECT_TRUE(plugin->init(plugin));
    editor = product_record().editors.back();
    gui = static_cast<const clap_plugin_gui*>(plugin->get_extension(plugin, CLAP_EXT_GUI));
    params = static_cast<const clap_plugin_params*>(plugin->get_extension(plugin, CLAP_EXT_PARAMS));
  }
  // The destructor's body runs before the members are destroyed, so the host is still alive while
  // the plug-in shuts down.
  ~Instance() { plugin->destroy(plugin); }
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  // A window is created first and then embedded in its parent; if create fails, set_parent is not
  // called.
  bool open() {
    const clap_window window{.api = CLAP_WINDOW_API_X11, .x11 = kParent};
    return gui->create(plugin, CLAP_WINDOW_API_X11, false) && gui->set_parent(plugin, &window);
  }
  // What a params flush hands the host now.
  std::vector<ClapParamEvent> flush() {
    ClapOutputEvents out;
    // The input list stays empty, so whatever comes out was caused by the editor and not by the
    // host.
    plugin_host::ClapEventList in;
    params->flush(plugin, in.abi(), out.abi());
    return out.events;
  }
  std::pair<uint32_t, uint32_t> size() const {
    uint32_t width = 0;
    uint32_t height = 0;
    EXPECT_TRUE(gui->get_size(plugin, &width, &height));
    return {width, height};
  }
  framework::testing::TestParams& values() const { return editor->params; }

  FakeHost host;
  const clap_plugin* plugin = nullptr;
  std::shared_ptr<FakeEditorObject> editor;
  const clap_plugin_gui* gui = nullptr;
  const clap_plugin_params* params = nullptr;
};

class ClapGuiTest : public ::testing::Test {
 protected:
  // The record outlives each test, so it starts afresh here, and the editor is switched on before
  // a test creates its Instance.
  void SetUp() override {
    product_record() = ProductRecord{};
    product_record().with_editor = true;
  }
  // Lets go of the recorded editors and leaves default switches for other tests in the same
  // program.
  void TearDown() override { product_record() = ProductRecord{}; }

  // Instances are local to the test bodies, so they are gone before the factory is.
  PluginFactory factory_{testing::fake_descriptor()};
  LogRecorder log_;
};

TEST_F(ClapGuiTest, AProductWithoutAnEditorOffersNoGui) {
  // Has to come before create_plugin, since the editor may be requested as early as init.
  product_record().with_editor = false;
  FakeHost host;
  const clap_plugin* plugin = factory_.abi()->create_plugin(factory_.abi(), &host.abi, "org.example.fake");
  ASSERT_TRUE(plugin->init(plugin));
  EXPECT_EQ(plugin->get_extension(plugin, CLAP_EXT_GUI), nullptr);
  plugin->destroy(plugin);
}

TEST_F(ClapGuiTest, OnlyEmbeddedX11WindowsAreOffered) {
  Instance instance(factory_);
  ASSERT_NE(instance.gui, nullptr);
  const clap_plugin_gui& gui = *instance.gui;
  EXPECT_TRUE(gui.is_api_supported(instance.plugin, "x11", false));
  EXPECT_FALSE(gui.is_api_supported(instance.plugin, "x11", true));
  EXPECT_FALSE(gui.is_api_supported(instance.plugin, "wayland", false));
  const char* api = nullptr;
  bool floating = true;
  ASSERT_TRUE(gui.get_preferred_api(instance.plugin, &api, &floating));
  EXPECT_STREQ(api, "x11");
  EXPECT_FALSE(floating);
  EXPECT_FALSE(gui.create(instance.plugin, "x11", true));
  EXPECT_FALSE(gui.create(instance.plugin, "cocoa", false));
  // One line for each refused create; the questions about supported windows before them log
  // nothing.
  EXPECT_EQ(log_.take().size(), 2u);
  EXPECT_FALSE(gui.set_transient(instance.plugin, nullptr));
  ASSERT_TRUE(instance.open());
  EXPECT_EQ(instance.editor->parents, std::vector<uint64_t>{kParent});
  EXPECT_TRUE(gui.show(instance.plugin));
  EXPECT_TRUE(instance.editor->visible);
  EXPECT_TRUE(gui.hide(instance.plugin));
  EXPECT_FALSE(instance.editor->visible);
  // Closes only the window. The plug-in instance lives on until the end of the test.
  gui.destroy(instance.plugin);
  EXPECT_EQ(instance.editor->closed, 1);
}

TEST_F(ClapGuiTest, SizesArePhysicalAndReachTheProgramAsLogicalSizeAndScale) {
  Instance instance(factory_);
  const clap_plugin_gui& gui = *instance.gui;
  EXPECT_EQ(instance.size(), std::make_pair(900u, 580u));
  EXPECT_TRUE(gui.can_resize(instance.plugin));
  clap_gui_resize_hints hints{};
  ASSERT_TRUE(gui.get_resize_hints(instance.plugin, &hints));
  EXPECT_TRUE(hints.can_resize_horizontally && hints.can_resize_vertically);
  EXPECT_FALSE(hints.preserve_aspect_ratio);
  ASSERT_TRUE(instance.open());

  // At scale 1 physical and logical sizes are the same numbers.
  ASSERT_TRUE(gui.set_size(instance.plugin, 1350, 870));
  EditorWindowSize seen = instance.editor->window->seen_size();
  EXPECT_EQ(seen.width, 1350.0f);
  EXPECT_EQ(seen.height, 870.0f);
  EXPECT_EQ(seen.scale, 1.0f);

  ASSERT_TRUE(gui.set_size(instance.plugin, 900, 580));
  // A new scale keeps the logical size, so 900 x 580 becomes 1800 x 1160 physical pixels.
  ASSERT_TRUE(gui.set_scale(instance.plugin, 2.0));
  EXPECT_EQ(instance.size(), std::make_pair(1800u, 1160u));
  // The host speaks in physical pixels: 2700 / 2 = 1350 and 1740 / 2 = 870 reach the editor.
  ASSERT_TRUE(gui.set_size(instance.plugin, 2700, 1740));
  seen = instance.editor->window->seen_size();
  EXPECT_EQ(seen.width, 1350.0f);
  EXPECT_EQ(seen.height, 870.0f);
  EXPECT_EQ(seen.scale, 2.0f);
  EXPECT_EQ(instance.editor->sizes.back().width, 1350.0f) << "the window was resized too";
  EXPECT_EQ(instance.editor->state.width.load(), 1350u) << "the size record holds the logical size";
  EXPECT_EQ(instance.editor->state.scale.load(), 2.0f);

  struct Case {
    uint32_t width, height, want_width, want_height;
  };
  // At scale 2 the limits are 1800 x 1160 and 3600 x 2320, twice the logical ones. Each side is
  // limited by itself: 2000 x 100000 keeps its width and only the height drops to 2320.
  for (const Case& c : {Case{10, 10, 1800, 1160}, Case{100000, 100000, 3600, 2320}, Case{2000, 100000, 2000, 2320},
                        Case{2700, 1740, 2700, 1740}}) {
    // adjust_size writes its answer over the request, so it works on copies and the case stays
    // intact for the failure message.
    uint32_t width = c.width;
    uint32_t height = c.height;
    ASSERT_TRUE(gui.adjust_size(instance.plugin, &width, &height));
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(c.want_width, c.want_height)) << c.width << "x" << c.height;
  }
  for (double bad : {0.0, -1.0, 1e9, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_FALSE(gui.set_scale(instance.plugin, bad)) << bad;
  }
  EXPECT_EQ(instance.size(), std::make_pair(2700u, 1740u)) << "a refused scale changes nothing";
}

// A host is offered no size at which the editor cannot show whole: below the base it gets the base.
TEST_F(ClapGuiTest, TheSmallestSizeIsTheBaseAtEveryScaleAndASmallerOneIsRefused) {
  Instance instance(factory_);
  const clap_plugin_gui& gui = *instance.gui;
  ASSERT_TRUE(instance.open());
  // The second pass starts from the base size, because the refused size in the first pass changed
  // nothing. Scale 1.5 then turns it into 1350 x 870.
  for (const double scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    ASSERT_TRUE(gui.set_scale(instance.plugin, scale));
    // The cast would cut off a fraction, but all sizes used here come out whole, such as 450 * 1.5
    // = 675.
    const auto physical = [scale](double logical) { return static_cast<uint32_t>(logical * scale); };
    const std::pair base{physical(900), physical(580)};
    EXPECT_EQ(instance.size(), base);
    uint32_t width = physical(700);
    uint32_t height = physical(450);
    ASSERT_TRUE(gui.adjust_size(instance.plugin, &width, &height));
    EXPECT_EQ(std::make_pair(width, height), base) << "rounded up to the base";
    // Counted just before the refused call, since earlier steps may have resized the window too.
    const size_t sizes_seen = instance.editor->sizes.size();
    EXPECT_FALSE(gui.set_size(instance.plugin, physical(700), physical(450)));
    EXPECT_EQ(instance.size(), base) << "the size it had";
    EXPECT_EQ(instance.editor->sizes.size(), sizes_seen) << "the window was not resized";
    // One side above the base and one below: at scale 1.5 the request 1500 x 675 becomes 1500 x
    // 870.
    width = physical(1000);
    height = physical(450);
    ASSERT_TRUE(gui.adjust_size(instance.plugin, &width, &height));
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(physical(1000), physical(580))) << "each side alone";
  }
  EXPECT_FALSE(gui.set_size(instance.plugin, 100000, 100000)) << "above the maximum too";
  // Two refusals from the loop, one for each scale, and the oversized one. adjust_size corrects a
  // size without logging.
  EXPECT_EQ(log_.take().size(), 3u) << "one line for each refused size";
}

TEST_F(ClapGuiTest, ASavedSizeBelowTheBaseReopensAtTheBase) {
  Instance instance(factory_);
  // Half the base size, written after init and before the window opens, as if it had come from a
  // saved state.
  instance.editor->state.width.store(450);
  instance.editor->state.height.store(290);
  ASSERT_TRUE(instance.open());
  EXPECT_EQ(instance.size(), std::make_pair(900u, 580u));
  EXPECT_EQ(instance.editor->state.width.load(), 900u) << "the record holds the size the editor took";
  const EditorWindowSize seen = instance.editor->window->seen_size();
  EXPECT_EQ(seen.width, 900.0f);
  EXPECT_EQ(seen.height, 580.0f);
}

TEST_F(ClapGuiTest, GesturesGoOutAtTheNextFlushInOrderAndTheValuesAreStoredAtOnce) {
  Instance instance(factory_);
  ASSERT_TRUE(instance.open());
  framework::testing::FakeWindow& window = *instance.editor->window;
  // A click sends begin, value and end; the drag sends begin, three values and end. That makes the
  // eight events expected below, with the drag starting at index 3.
  window.click(instance.values().hold);
  window.drag(instance.values().gain, {0.25f, 0.5f, 0.75f});
  EXPECT_TRUE(instance.values().hold.value()) << "stored before the host saw anything";
  // The plain value, not the normalised 0.75, because that is what the event to the host must
  // carry.
  const float gain = instance.values().gain.value();
  EXPECT_FLOAT_EQ(instance.values().gain.normalized(), 0.75f);
  EXPECT_GE(instance.host.flush_requests.load(), 1) << "the host is not processing: it is asked to flush";
  // One change for the click and one for each of the three drag positions; more notifications are
  // allowed.
  EXPECT_GE(product_record().parameter_changes, 4);

  const std::vector<ClapParamEvent> sent = instance.flush();
  ASSERT_EQ(sent.size(), 8u);
  EXPECT_EQ(sent[0], begin(kHold));
  EXPECT_EQ(sent[1], value(kHold, 1.0));
  EXPECT_EQ(sent[2], end(kHold));
  EXPECT_EQ(sent[3], begin(kGain));
  EXPECT_EQ(sent[4].type, CLAP_EVENT_PARAM_VALUE);
  EXPECT_EQ(sent[6], value(kGain, gain)) << "plain values";
  // The drag went from 0.25 to 0.5, so the plain values must rise in the order they were made.
  // Events out of order would fail here.
  EXPECT_LT(sent[4].value, sent[5].value);
  EXPECT_EQ(sent[7], end(kGain));
  EXPECT_TRUE(instance.flush().empty()) << "sent once";
  double read = 0.0;
  // The host reads the stored value, which is still there after its events have been handed over.
  // A switch that is on reads as 1.0.
  ASSERT_TRUE(instance.params->get_value(instance.plugin, kHold, &read));
  EXPECT_EQ(read, 1.0);
}

TEST_F(ClapGuiTest, WhileProcessingTheNextBlockSendsTheGesturesWithoutAFlushRequest) {
  Instance instance(factory_);
  ASSERT_TRUE(instance.plugin->activate(instance.plugin, 48000.0, 1, 256));
  // Processing has to be running before the click, as the adapter would otherwise ask the host for
  // a flush.
  ASSERT_TRUE(instance.plugin->start_processing(instance.plugin));
  ASSERT_TRUE(instance.open());
  instance.editor->window->click(instance.values().hold);
  EXPECT_EQ(instance.host.flush_requests.load(), 0);

  std::array<float, 32> left{};
  std::array<float, 32> right{};
  std::array<float*, 2> channels{left.data(), right.data()};
  // The fake product writes to every channel it is given, so both pointers need 32 real samples
  // behind them.
  clap_audio_buffer output{.data32 = channels.data(), .data64 = nullptr, .channel_count = 2, .latency = 0,
                           .constant_mask = 0};
  plugin_host::ClapEventList in;
  ClapOutputEvents out;
  const clap_process call{.steady_time = -1, .frames_count = 32, .transport = nullptr, .audio_inputs = nullptr,
                          .audio_outputs = &output, .audio_inputs_count = 0, .audio_outputs_count = 1,
                          .in_events = in.abi(), .out_events = out.abi()};
  ASSERT_EQ(instance.plugin->process(instance.plugin, &call), CLAP_PROCESS_CONTINUE);
  // The input list is empty, so these three events can only be the click, sent through the block's
  // output list.
  EXPECT_EQ(out.events, (std::vector<ClapParamEvent>{begin(kHold), value(kHold, 1.0), end(kHold)}));
  // CLAP wants processing stopped before deactivation, and deactivation before the destroy in
  // Instance's destructor.
  instance.plugin->stop_processing(instance.plugin);
  instance.plugin->deactivate(instance.plugin);
}

TEST_F(ClapGuiTest, ClosingMidDragEndsTheGestureAndTheEndGoesOutAtTheNextFlush) {
  Instance instance(factory_);
  ASSERT_TRUE(instance.open());
  // Presses without releasing, which leaves a begin and a value but no end. Closing the window has
  // to add the end, or the host would go on treating the parameter as held.
  instance.editor->window->hold(instance.values().gain, 0.5f);
  instance.gui->destroy(instance.plugin);
  // The window is already gone, so the waiting events must not depend on it.
  const std::vector<ClapParamEvent> sent = instance.flush();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent.front(), begin(kGain));
  EXPECT_EQ(sent.back(), end(kGain));
}

TEST_F(ClapGuiTest, WithoutADisplayCreateFailsWithOneLogLine) {
  Instance instance(factory_);
  // Set after init, so only the opening of the window fails and the instance itself is complete.
  instance.editor->display = false;
  EXPECT_FALSE(instance.gui->create(instance.plugin, CLAP_WINDOW_API_X11, false));
  const std::vector<std::string> lines = log_.take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no display"), std::string::npos) << lines[0];
  // A failed create must not affect the audio side, which still activates as usual.
  EXPECT_TRUE(instance.plugin->activate(instance.plugin, 44100.0, 1, 256)) << "the instance still works";
  instance.plugin->deactivate(instance.plugin);
}

TEST_F(ClapGuiTest, TwoInstancesEditorsEditTheirOwnParameters) {
  Instance first(factory_);
  Instance second(factory_);
  ASSERT_TRUE(first.open());
  ASSERT_TRUE(second.open());
  // Each instance gets a different edit, so a value or event that crossed over would show up in
  // the other one.
  first.editor->window->click(first.values().hold);
  second.editor->window->drag(second.values().gain, {0.1f});
  EXPECT_TRUE(first.values().hold.value());
  EXPECT_FALSE(second.values().hold.value());
  EXPECT_FLOAT_EQ(second.values().gain.normalized(), 0.1f);
  EXPECT_NE(first.values().gain.normalized(), 0.1f);
  // Exactly the click's three events. Those of the second instance's drag would raise the count.
  EXPECT_EQ(first.flush().size(), 3u);
  const std::vector<ClapParamEvent> second_sent = second.flush();
  ASSERT_EQ(second_sent.size(), 3u);
  EXPECT_EQ(second_sent[0], begin(kGain));
}

TEST_F(ClapGuiTest, EachOpeningHasAFreshWindow) {
  Instance instance(factory_);
  // An even number of clicks brings the switch back to off. Nothing is flushed in between, so all
  // 20 * 3 = 60 events have to wait through the closings without one being lost.
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(instance.open());
    instance.editor->window->click(instance.values().hold);
    instance.gui->destroy(instance.plugin);
  }
  // Each opening embeds the window again, and each destroy closes it once.
  EXPECT_EQ(instance.editor->parents.size(), 20u);
  EXPECT_EQ(instance.editor->closed, 20);
  EXPECT_FALSE(instance.values().hold.value()) << "20 toggles";
  EXPECT_EQ(instance.flush().size(), 60u);
}

}  // namespace
}  // namespace framework::clap

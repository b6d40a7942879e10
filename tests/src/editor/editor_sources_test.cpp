/*
 * Feeds single toolkit events to the editor's filters and checks which message, if any, comes out.
 * The filters are tested on their own and again through editor_subscription, which lists them as
 * sources in a fixed order: tick, resize, then the optional key source, then the left release. Its
 * first argument adds the browser's keys and its second the computer keyboard. Each filter also
 * receives a status saying whether a widget has already captured the event, and much of what is
 * checked here is which filters heed it.
 */
#include "src/editor/editor_sources.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "src/editor/key_filters.h"

namespace {

using toolkit::EventStatus;
using vornikel::BrowserKey;
using vornikel::ComputerKey;

constexpr EventStatus kIgnored = EventStatus::Ignored;
constexpr EventStatus kCaptured = EventStatus::Captured;

// Only the physical key, the modifiers and the repeat flag vary; the logical key and text stay
// "a", so the results cannot come from them.
toolkit::KeyPressed key_press(toolkit::PhysicalKey physical, uint32_t modifiers = 0, bool repeat = false) {
  return {toolkit::LogicalKey::of("a"), physical, toolkit::Modifiers{modifiers}, repeat, "a"};
}

// The physical key is unidentified, so such a press can match only through its named logical key
// and never plays a note.
toolkit::KeyPressed named_press(toolkit::NamedKey key) {
  return {toolkit::LogicalKey::of(key), toolkit::PhysicalKey::Unidentified, {}, false, {}};
}

// The tick counts whether captured or not, while a TimerTick, despite its similar name, does not.
// A mouse move to the origin is included so that an event holding only zeros is not mistaken for a
// tick.
TEST(AudioTickFilter, OnlyTheShellsTickIsATick) {
  EXPECT_EQ(vornikel::audio_tick_filter(toolkit::ChangeTick{}, kIgnored), true);
  EXPECT_EQ(vornikel::audio_tick_filter(toolkit::ChangeTick{}, kCaptured), true);
  EXPECT_FALSE(vornikel::audio_tick_filter(toolkit::MouseMoved{{0.0f, 1.0f}}, kIgnored));
  EXPECT_FALSE(vornikel::audio_tick_filter(toolkit::MouseMoved{{0.0f, 0.0f}}, kIgnored));
  EXPECT_FALSE(vornikel::audio_tick_filter(toolkit::TimerTick{}, kIgnored));
  EXPECT_FALSE(vornikel::audio_tick_filter(toolkit::WindowResized{{900, 580}}, kIgnored));
}

// The size itself does not matter: even 0 by 0 is reported, and so is a resize that was captured.
TEST(ResizeFilter, EveryResize) {
  EXPECT_EQ(vornikel::resize_event_filter(toolkit::WindowResized{{0, 0}}, kIgnored), true);
  EXPECT_EQ(vornikel::resize_event_filter(toolkit::WindowResized{{1800, 1160}}, kCaptured), true);
  EXPECT_FALSE(vornikel::resize_event_filter(toolkit::ChangeTick{}, kIgnored));
}

// A drag may end over a widget that captures the release, so the drop must come through in both
// states; otherwise the rack would go on dragging. Other buttons, and a press of the left one,
// give nothing.
TEST(LeftReleaseSource, EveryLeftReleaseCapturedOrNotIsTheRacksDrop) {
  const toolkit::Subscription<vornikel::EditorMessage> subscription =
      vornikel::editor_subscription(false, false, std::nullopt);
  ASSERT_EQ(subscription.sources().size(), 3u);
  // With both flags false there is no key source, so the release stands at index 2; either flag on
  // its own moves it to 3.
  const auto& release = subscription.sources()[2].filter;
  const vornikel::EditorMessage drop = ambrisk::FxRackMessage{ambrisk::rack_message::Drop{}};
  EXPECT_EQ(release(toolkit::MouseReleased{toolkit::MouseButton::Left}, kCaptured), drop);
  EXPECT_EQ(release(toolkit::MouseReleased{toolkit::MouseButton::Left}, kIgnored), drop);
  EXPECT_FALSE(release(toolkit::MouseReleased{toolkit::MouseButton::Right}, kIgnored));
  EXPECT_FALSE(release(toolkit::MousePressed{toolkit::MouseButton::Left}, kIgnored));
}

TEST(EditorSubscription, TickResizeAndReleaseInThatOrder) {
  const toolkit::Subscription<vornikel::EditorMessage> subscription =
      vornikel::editor_subscription(false, false, std::nullopt);
  ASSERT_EQ(subscription.sources().size(), 3u);
  const auto& tick = subscription.sources()[0].filter;
  EXPECT_EQ(tick(toolkit::ChangeTick{}, kIgnored),
            vornikel::EditorMessage(vornikel::ShellMessage{vornikel::AudioTick{}}));
  EXPECT_EQ(subscription.sources()[1].filter(toolkit::WindowResized{{1, 1}}, kIgnored),
            vornikel::EditorMessage(vornikel::ShellMessage{vornikel::WindowResized{}}));
  // A default MouseReleased counts as a left release here.
  EXPECT_EQ(subscription.sources()[2].filter(toolkit::MouseReleased{}, kIgnored),
            vornikel::EditorMessage(ambrisk::FxRackMessage{ambrisk::rack_message::Drop{}}));
  // With nullopt as its last argument the subscription asks for no timer.
  EXPECT_TRUE(subscription.timers().empty());
}

// What any source of the subscription makes of one event.
std::vector<vornikel::EditorMessage> messages_of(const toolkit::Subscription<vornikel::EditorMessage>& subscription,
                                                 const toolkit::Event& event, EventStatus status) {
  std::vector<vornikel::EditorMessage> messages;
  for (const auto& source : subscription.sources()) {
    // Every source is asked, without stopping at the first match, so an empty result proves that
    // none of them reacted.
    if (std::optional<vornikel::EditorMessage> message = source.filter(event, status)) messages.push_back(*message);
  }
  return messages;
}

// Converts to the editor's message type, so that the filter's optional result can be compared with
// it directly.
vornikel::EditorMessage browser(drevolt::PresetBrowserMessage message) {
  return message;
}

// The browser's keys go in between the resize and the release. The source has to wrap each key in
// the matching browser message: ArrowDown becomes Step{true} and ArrowUp Step{false}.
TEST(EditorSubscription, WhileTheBrowserIsOpenItsKeysComeThirdAsBrowserMessages) {
  const toolkit::Subscription<vornikel::EditorMessage> subscription =
      vornikel::editor_subscription(true, false, std::nullopt);
  ASSERT_EQ(subscription.sources().size(), 4u);
  const auto& keys = subscription.sources()[2].filter;
  namespace message = drevolt::browser_message;
  EXPECT_EQ(keys(named_press(toolkit::NamedKey::Enter), kIgnored), browser(message::Keep{}));
  EXPECT_EQ(keys(named_press(toolkit::NamedKey::ArrowDown), kCaptured), browser(message::Step{true}));
  EXPECT_EQ(keys(named_press(toolkit::NamedKey::ArrowUp), kIgnored), browser(message::Step{false}));
  EXPECT_EQ(keys(named_press(toolkit::NamedKey::Escape), kCaptured), browser(message::Cancel{}));
  // A captured Enter was used by a text field and must not also keep the preset. Escape and the
  // arrows still pass when captured, so they work while a field has the focus.
  EXPECT_EQ(keys(named_press(toolkit::NamedKey::Enter), kCaptured), std::nullopt);
  EXPECT_EQ(subscription.sources()[3].filter(toolkit::MouseReleased{}, kIgnored),
            vornikel::EditorMessage(ambrisk::FxRackMessage{ambrisk::rack_message::Drop{}}));
}

// Asks with both statuses, because the browser's filter lets captured arrows and Escape through;
// it is the absence of the source that silences them.
TEST(EditorSubscription, WithTheBrowserClosedEscapeAndTheArrowsGiveNothing) {
  const toolkit::Subscription<vornikel::EditorMessage> subscription =
      vornikel::editor_subscription(false, false, std::nullopt);
  for (toolkit::NamedKey key : {toolkit::NamedKey::Escape, toolkit::NamedKey::ArrowUp, toolkit::NamedKey::ArrowDown,
                                toolkit::NamedKey::Enter}) {
    EXPECT_TRUE(messages_of(subscription, named_press(key), kIgnored).empty());
    EXPECT_TRUE(messages_of(subscription, named_press(key), kCaptured).empty());
  }
}

// The computer keys take index 2, the place the browser's keys have when the browser is open, and
// the release again moves to 3.
TEST(EditorSubscription, TheComputerKeysComeAfterTheResizeWhenTheEditorHasTheKeyboard) {
  const toolkit::Subscription<vornikel::EditorMessage> subscription =
      vornikel::editor_subscription(false, true, std::nullopt);
  ASSERT_EQ(subscription.sources().size(), 4u);
  const toolkit::KeyPressed a_key{toolkit::LogicalKey::of("a"), toolkit::PhysicalKey::KeyA, {}, false, "a"};
  EXPECT_EQ(subscription.sources()[2].filter(a_key, kIgnored),
            vornikel::EditorMessage(vornikel::ShellMessage{ComputerKey{ComputerKey::Press, 'a'}}));
  EXPECT_FALSE(subscription.sources()[2].filter(toolkit::ChangeTick{}, kIgnored));
  EXPECT_EQ(subscription.sources()[3].filter(toolkit::MouseReleased{}, kIgnored),
            vornikel::EditorMessage(ambrisk::FxRackMessage{ambrisk::rack_message::Drop{}}));
}

// Tab, a plain letter and the release of Enter are no browser keys. The release matters because
// one stroke would otherwise act twice, once going down and once coming up.
TEST(BrowserKeyFilter, EnterKeepsOnlyWhenNoFieldTookIt) {
  EXPECT_EQ(vornikel::preset_browser_key_filter(named_press(toolkit::NamedKey::Enter), kIgnored), BrowserKey::Keep);
  EXPECT_FALSE(vornikel::preset_browser_key_filter(named_press(toolkit::NamedKey::Enter), kCaptured));
  EXPECT_EQ(vornikel::preset_browser_key_filter(named_press(toolkit::NamedKey::ArrowDown), kCaptured),
            BrowserKey::StepDown);
  EXPECT_EQ(vornikel::preset_browser_key_filter(named_press(toolkit::NamedKey::ArrowUp), kIgnored), BrowserKey::StepUp);
  EXPECT_EQ(vornikel::preset_browser_key_filter(named_press(toolkit::NamedKey::Escape), kIgnored), BrowserKey::Cancel);
  EXPECT_FALSE(vornikel::preset_browser_key_filter(named_press(toolkit::NamedKey::Tab), kIgnored));
  EXPECT_FALSE(vornikel::preset_browser_key_filter(key_press(toolkit::PhysicalKey::KeyA), kIgnored));
  EXPECT_FALSE(vornikel::preset_browser_key_filter(toolkit::KeyReleased{toolkit::PhysicalKey::Enter, {}}, kIgnored));
}

TEST(ComputerKeyFilter, NotePressesAndReleasesByPhysicalKey) {
  using toolkit::PhysicalKey;
  EXPECT_EQ(vornikel::computer_key_filter(key_press(PhysicalKey::KeyA), kIgnored),
            (ComputerKey{ComputerKey::Press, 'a'}));
  // Shift does not block a note, and the character is the unshifted one, so Shift with the quote
  // key still gives an apostrophe.
  EXPECT_EQ(vornikel::computer_key_filter(key_press(PhysicalKey::Quote, toolkit::Modifiers::shift_bit), kIgnored),
            (ComputerKey{ComputerKey::Press, '\''}));
  // Releases pass even when captured or with Ctrl down, unlike presses. A field may take the
  // focus, or Ctrl go down, while a key is held, and a dropped release would leave its note
  // sounding.
  EXPECT_EQ(vornikel::computer_key_filter(toolkit::KeyReleased{PhysicalKey::Semicolon, {}}, kCaptured),
            (ComputerKey{ComputerKey::Release, ';'}));
  EXPECT_EQ(vornikel::computer_key_filter(
                toolkit::KeyReleased{PhysicalKey::KeyA, toolkit::Modifiers{toolkit::Modifiers::ctrl_bit}}, kIgnored),
            (ComputerKey{ComputerKey::Release, 'a'}));
  // These keys have no note, so neither their press nor their release gives a message. Z and X are
  // absent from the list because they change the octave.
  for (PhysicalKey key : {PhysicalKey::KeyB, PhysicalKey::KeyC, PhysicalKey::KeyI, PhysicalKey::KeyM, PhysicalKey::KeyN,
                          PhysicalKey::KeyQ, PhysicalKey::KeyR, PhysicalKey::KeyV, PhysicalKey::Digit1}) {
    EXPECT_FALSE(vornikel::computer_key_filter(key_press(key), kIgnored));
    EXPECT_FALSE(vornikel::computer_key_filter(toolkit::KeyReleased{key, {}}, kIgnored));
  }
}

// All four use KeyA, which gives a message when pressed plainly, so the repeat, the capture or the
// modifier alone is what stops it.
TEST(ComputerKeyFilter, RepeatsCapturedPressesAndShortcutsGiveNothing) {
  using toolkit::PhysicalKey;
  EXPECT_FALSE(vornikel::computer_key_filter(key_press(PhysicalKey::KeyA, 0, true), kIgnored));
  EXPECT_FALSE(vornikel::computer_key_filter(key_press(PhysicalKey::KeyA), kCaptured));
  EXPECT_FALSE(vornikel::computer_key_filter(key_press(PhysicalKey::KeyA, toolkit::Modifiers::ctrl_bit), kIgnored));
  EXPECT_FALSE(vornikel::computer_key_filter(key_press(PhysicalKey::KeyA, toolkit::Modifiers::alt_bit), kIgnored));
}

// Once the window is unfocused, the releases of held keys may never arrive, so all of them end at
// once. The pointer leaving the window is no loss of focus and ends nothing.
TEST(ComputerKeyFilter, LosingTheFocusReleasesAll) {
  EXPECT_EQ(vornikel::computer_key_filter(toolkit::WindowUnfocused{}, kIgnored),
            (ComputerKey{ComputerKey::ReleaseAll, 0}));
  EXPECT_FALSE(vornikel::computer_key_filter(toolkit::MouseLeft{}, kIgnored));
}

}  // namespace

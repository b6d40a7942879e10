// The zone bar and the keyboard stacked as the editor's bottom strip, driven through the headless
// runtime: the keyboard's rules hold with real event delivery, view rebuilds and the bar above it.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ambrisk/widgets/keyboard/keyboard.h"
#include "ambrisk/widgets/keyboard/zone_bar/zone_bar.h"
#include "toolkit/headless/headless_runtime.h"
#include "toolkit/layout/stack.h"

namespace ambrisk {
namespace {

using toolkit::Point;

struct StripMessage {
  bool on = false;
  std::uint8_t note = 0;
  friend bool operator==(const StripMessage&, const StripMessage&) = default;
};

// The held flags follow the keyboard's own messages, as the audio side would report them back.
struct Strip {
  HeldNoteFlags held{};
};

toolkit::Application<Strip, StripMessage> strip_application() {
  return {
      [] { return std::pair{Strip{}, toolkit::Task<StripMessage>::none()}; },
      [](Strip& state, StripMessage message) {
        state.held[message.note] = message.on;
        return toolkit::Task<StripMessage>::none();
      },
      [](const Strip& state) -> toolkit::Element<StripMessage> {
        toolkit::VStack<StripMessage> column;
        column.add(ZoneBar<StripMessage>(36, 96).zone(Zone(36, 47, "Manual bass")).zone(Zone(48, 96, "Treble")));
        column.add(OnScreenKeyboard<StripMessage>(state.held, 36, 96)
                       .height(toolkit::LengthRule::fixed(48.0f))
                       .on_press([](std::uint8_t n) { return StripMessage{true, n}; })
                       .on_release([](std::uint8_t n) { return StripMessage{false, n}; }));
        return column;
      },
      [](const Strip&) { return toolkit::Subscription<StripMessage>::none(); },
  };
}

// 900 wide: white keys 25 wide; the keyboard lies below the 24-pixel bar.
constexpr float kKeysTop = 24.0f;
float white_center(int white_index) { return 25.0f * static_cast<float>(white_index) + 12.5f; }

TEST(KeyboardStrip, DragPlaysEachKeyInTurnAndReleasingOutsideEndsIt) {
  toolkit::HeadlessRuntime<Strip, StripMessage> app(strip_application(), {900.0f, 72.0f});
  app.move_to({white_center(0), kKeysTop + 40.0f});
  app.press();
  for (int i = 1; i <= 3; ++i) app.move_to({white_center(i), kKeysTop + 40.0f});
  app.move_to({white_center(3), 500.0f});
  app.release();
  EXPECT_EQ(app.updates(), (std::vector<StripMessage>{{true, 36},
                                                       {false, 36},
                                                       {true, 38},
                                                       {false, 38},
                                                       {true, 40},
                                                       {false, 40},
                                                       {true, 41},
                                                       {false, 41}}));
  for (bool held : app.state().held) EXPECT_FALSE(held);
}

TEST(KeyboardStrip, PressInTheZoneBarPlaysNothing) {
  toolkit::HeadlessRuntime<Strip, StripMessage> app(strip_application(), {900.0f, 72.0f});
  app.click_at({white_center(4), 10.0f});
  EXPECT_TRUE(app.updates().empty());
  EXPECT_EQ(app.cursor_kind(), toolkit::CursorKind::Default);
  app.move_to({white_center(4), kKeysTop + 40.0f});
  EXPECT_EQ(app.cursor_kind(), toolkit::CursorKind::PointingHand);
}

}  // namespace
}  // namespace ambrisk

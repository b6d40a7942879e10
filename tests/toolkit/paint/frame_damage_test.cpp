// Where a frame may differ from the frame on screen: the calls between what both begin and end with,
// where they were and where they are, and the whole window when the screen cannot be trusted.
#include "toolkit/paint/frame_damage.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/toolkit/support/fake_extents.h"
#include "toolkit/headless/monospace_text_measure.h"

namespace toolkit {
namespace {

using Drawing = std::function<void(Painter&)>;

PlacedFrame placed(const Drawing& draw, float scale = 1.0f, std::uint32_t width = 200, std::uint32_t height = 100) {
  MonospaceTextMeasure measure;
  RecordingPainter painter(measure);
  draw(painter);
  return place_frame(painter.take_calls(), test::FakeExtents{}, scale, width, height);
}

// Placed after the frame on screen, as a window places its next frame: the calls alike at both ends
// take their reaches from it. They must reach what they reach placed alone, and the damage found
// from the ends it returns must be the damage found from scratch.
void expect_placed_after_alike(const PlacedFrame& before, const Drawing& draw) {
  MonospaceTextMeasure measure;
  RecordingPainter painter(measure);
  draw(painter);
  const auto width = std::uint32_t(before.window.width());
  const auto height = std::uint32_t(before.window.height());
  PlacedFrame after;
  const AlikeEnds alike =
      place_frame(after, painter.take_calls(), test::FakeExtents{}, before.scale, width, height, &before);
  const PlacedFrame alone = placed(draw, before.scale, width, height);
  EXPECT_EQ(after.reaches, alone.reaches);
  EXPECT_EQ(after.clips, alone.clips);
  EXPECT_EQ(frame_damage(&before, after, alike).rects, frame_damage(&before, alone).rects);
}

void box(Painter& p, Rect bounds, Color color = Color::white()) { p.fill_quad({bounds, {}, {}}, color); }

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// Three boxes in a row, the middle one in `middle`'s colour at `middle_x`.
Drawing three_boxes(Color middle = kRed, float middle_x = 80) {
  return [=](Painter& p) {
    box(p, {10, 10, 20, 20});
    box(p, {middle_x, 10, 20, 20}, middle);
    box(p, {150, 10, 20, 20});
  };
}

TEST(FrameDamage, TheWholeWindowWhenTheScreenCannotBeTrusted) {
  const PlacedFrame frame = placed(three_boxes());
  const Damage whole{{{0, 0, 200, 100}}};
  EXPECT_EQ(frame_damage(nullptr, frame).rects, whole.rects) << "no frame on screen";
  EXPECT_EQ(frame_damage(&frame, placed(three_boxes(), 2.0f, 200, 100)).rects, whole.rects) << "another scale";
  EXPECT_EQ(frame_damage(&frame, placed(three_boxes(), 1.0f, 201, 100)).rects, (std::vector<DeviceRect>{{0, 0, 201, 100}}))
      << "another size";
}

TEST(FrameDamage, OnlyTheCallsThatChangedWereAddedOrWentAwayWhereTheyWereAndWhereTheyAre) {
  struct Case {
    const char* name;
    Drawing before;
    Drawing after;
    std::vector<DeviceRect> expected;
  };
  const Case cases[] = {
      {"the same calls", three_boxes(), three_boxes(), {}},
      {"a new colour", three_boxes(kRed), three_boxes(kBlue), {{79, 9, 101, 31}, {79, 9, 101, 31}}},
      {"moved", three_boxes(kRed, 80), three_boxes(kRed, 100), {{79, 9, 101, 31}, {99, 9, 121, 31}}},
      {"one added at the end",
       three_boxes(),
       [](Painter& p) {
         three_boxes()(p);
         box(p, {50, 50, 10, 10});
       },
       {{49, 49, 61, 61}}},
      {"one gone from the middle",
       three_boxes(),
       [](Painter& p) {
         box(p, {10, 10, 20, 20});
         box(p, {150, 10, 20, 20});
       },
       {{79, 9, 101, 31}}},
      // Equal calls in another order paint other pixels where they overlap.
      {"two swapped",
       [](Painter& p) {
         box(p, {10, 10, 20, 20}, kRed);
         box(p, {20, 10, 20, 20}, kBlue);
       },
       [](Painter& p) {
         box(p, {20, 10, 20, 20}, kBlue);
         box(p, {10, 10, 20, 20}, kRed);
       },
       {{9, 9, 31, 31}, {19, 9, 41, 31}, {19, 9, 41, 31}, {9, 9, 31, 31}}},
      // Two boxes far apart changed, the boxes between them did not.
      {"two changed far apart",
       [](Painter& p) {
         for (int i = 0; i < 10; ++i) box(p, {float(10 + 15 * i), 10, 10, 10}, i == 0 || i == 9 ? kRed : kBlue);
       },
       [](Painter& p) {
         for (int i = 0; i < 10; ++i) box(p, {float(10 + 15 * i), 10, 10, 10}, kBlue);
       },
       {{9, 9, 21, 21}, {9, 9, 21, 21}, {144, 9, 156, 21}, {144, 9, 156, 21}}},
      {"a clip left open paints nothing", three_boxes(), [](Painter& p) {
         three_boxes()(p);
         p.push_clip({0, 0, 10, 10});
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlacedFrame before = placed(c.before);
    EXPECT_EQ(frame_damage(&before, placed(c.after)).rects, c.expected);
    expect_placed_after_alike(before, c.after);
  }
}

// A trace of `count` dots at height y, the rest of a frame between two of them: the calls between
// two traces that changed are paired again, whether a trace kept its number of calls or not.
TEST(FrameDamage, CallsBetweenTwoChangesArePairedAgain) {
  const auto frame = [](float first_y, int first_count, float second_y) {
    return [=](Painter& p) {
      for (int i = 0; i < first_count; ++i) box(p, {float(i * 4), first_y, 3, 3}, kRed);
      for (int i = 0; i < 30; ++i) box(p, {float(i * 6), 40, 5, 20}, i % 2 == 0 ? kBlue : Color::white());
      for (int i = 0; i < 40; ++i) box(p, {float(i * 4), second_y, 3, 3}, kRed);
    };
  };
  const PlacedFrame before = placed(frame(0, 40, 80));
  for (int count : {40, 37, 45}) {
    SCOPED_TRACE(count);
    const Damage damage = frame_damage(&before, placed(frame(10, count, 90)));
    EXPECT_EQ(damage.rects.size(), std::size_t(40 + count + 40 + 40));
    for (const DeviceRect& rect : damage.rects) EXPECT_TRUE(rect.y1 <= 40 || rect.y0 >= 60) << "a box between them";
  }
}

// The box across the window, seen through the clip.
void box_through(Painter& p, Rect clip) {
  p.push_clip(clip);
  box(p, {0, 0, 200, 100});
  p.pop_clip();
}

TEST(FrameDamage, AnEqualCallUnderAnotherClipIsDamageWhereEitherClipLetItThrough) {
  // The box stays the same call, but first a clip on the left and then one on the right shows it.
  const PlacedFrame before = placed([](Painter& p) { box_through(p, {0, 0, 60, 100}); });
  const PlacedFrame after = placed([](Painter& p) { box_through(p, {100, 0, 60, 100}); });
  EXPECT_EQ(frame_damage(&before, after).rects, (std::vector<DeviceRect>{{0, 0, 60, 100}, {100, 0, 160, 100}}));
  // A call drawn after a clip that closed elsewhere: the pop that moved reaches the clip it closed.
  const Drawing moved_drawing = [](Painter& p) {
    p.push_clip({0, 0, 60, 100});
    box(p, {10, 10, 5, 5});
    p.pop_clip();
    box_through(p, {100, 0, 60, 100});
  };
  const PlacedFrame moved = placed(moved_drawing);
  EXPECT_EQ(frame_damage(&before, moved).rects,
            (std::vector<DeviceRect>{{0, 0, 60, 100}, {9, 9, 16, 16}, {100, 0, 160, 100}}));
  expect_placed_after_alike(before, moved_drawing);
}

}  // namespace
}  // namespace toolkit

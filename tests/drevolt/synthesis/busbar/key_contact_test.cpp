/*
 * Drives single contacts sample by sample through advance, which waits out the travel delay,
 * glides the level to its end point and returns true once the contact is at rest. Bounce windows
 * pull the level away from that end point for a while.
 */
#include "drevolt/synthesis/busbar/key_contact.h"

#include <gtest/gtest.h>

#include <cmath>

namespace drevolt {
namespace {

constexpr float kDt = 1.0f / 48000.0f;

KeyContact moving_contact(bool closing, float travel_delay) {
  KeyContact contact;
  contact.closing = closing;
  contact.level = closing ? 0.0f : 1.0f;
  contact.travel_delay = travel_delay;
  contact.travelled = false;
  return contact;
}

TEST(KeyContact, WaitsForItsTravelBeforeMoving) {
  // The half sample keeps rounding from deciding the step: ten steps fall short of 10.5, the
  // eleventh passes it and already glides from 0 to 0.5.
  KeyContact contact = moving_contact(true, 10.5f * kDt);
  for (int i = 0; i < 10; ++i) {
    EXPECT_FALSE(contact.advance(kDt, 0.5f));
    EXPECT_EQ(contact.level, 0.0f);
    EXPECT_FALSE(contact.travelled);
  }
  contact.advance(kDt, 0.5f);
  EXPECT_TRUE(contact.travelled);
  EXPECT_EQ(contact.level, 0.5f);
}

TEST(KeyContact, SettlesExactlyAtRestOnlyAfter1point6Ms) {
  for (bool closing : {true, false}) {
    SCOPED_TRACE(closing ? "closing" : "opening");
    KeyContact contact = moving_contact(closing, 0.0f);
    int samples = 0;
    while (!contact.advance(kDt, 0.9f)) ++samples;
    // The glide is within 0.0001 after a few samples, but rest waits for 1.6 ms: 76.8 samples
    // at 48 kHz, so the 77th step is the first that may settle.
    EXPECT_EQ(samples, 76);
    // Exact equality, because a settled contact must sit on its end point, not merely near it.
    EXPECT_EQ(contact.level, closing ? 1.0f : 0.0f);
  }
}

TEST(KeyContact, BouncesSwingTheLevelInsideTheirWindows) {
  KeyContact contact = moving_contact(true, 0.0f);
  contact.bounce_depth = 0.6f;
  contact.bounce_count = 1;
  contact.bounce_windows[0] = {10.0f * kDt, 20.0f * kDt};
  contact.bounce_windows[1] = {30.0f * kDt, 40.0f * kDt};  // beyond the count: ignored
  std::vector<float> levels;
  for (int i = 0; i < 50; ++i) {
    contact.advance(kDt, 1.0f);  // coefficient 1: the level jumps to its target
    levels.push_back(contact.level);
  }
  for (int i = 0; i < 50; ++i) {
    SCOPED_TRACE(i);
    // The first call already counts one sample period, so step i is judged at i + 1 periods.
    const double t = (i + 1) * static_cast<double>(kDt);
    const bool inside = t >= 10.0 * kDt - 1e-9 && t < 20.0 * kDt - 1e-9;
    EXPECT_NEAR(levels[i], inside ? 0.4f : 1.0f, 1e-6);
  }

  KeyContact opening = moving_contact(false, 0.0f);
  opening.bounce_depth = 0.3f;
  opening.bounce_count = 1;
  opening.bounce_windows[0] = {0.0f, 5.0f * kDt};
  opening.advance(kDt, 1.0f);
  // Depth is measured from the target: an opening contact bounces up from 0 to 0.3, while the
  // closing one above dips from 1 to 1 - 0.6 = 0.4.
  EXPECT_FLOAT_EQ(opening.level, 0.3f);
}

}  // namespace
}  // namespace drevolt

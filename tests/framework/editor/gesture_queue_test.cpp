/*
 * Tests GestureQueue as a bounded first-in, first-out queue, first on one thread and then between
 * two.
 */
#include "framework/editor/gesture_queue.h"

#include <gtest/gtest.h>

#include <thread>

namespace framework {
namespace {

TEST(GestureQueue, KeepsOrderRefusesWhenFullAndTakesAgainOnceRead) {
  GestureQueue queue;
  for (uint32_t i = 0; i < GestureQueue::kCapacity; ++i) ASSERT_TRUE(queue.push({.param_id = i}));
  EXPECT_FALSE(queue.push({.param_id = 99999}));
  EXPECT_EQ(queue.pop()->param_id, 0u);
  // The pop freed one slot. This event goes behind those still waiting, so it comes out last.
  EXPECT_TRUE(queue.push({.param_id = 77777}));
  for (uint32_t i = 1; i < GestureQueue::kCapacity; ++i) ASSERT_EQ(queue.pop()->param_id, i);
  EXPECT_EQ(queue.pop()->param_id, 77777u);
  EXPECT_FALSE(queue.pop().has_value());
}

TEST(GestureQueue, OneProducerAndOneConsumerOnTwoThreadsLoseNothing) {
  GestureQueue queue;
  constexpr uint32_t kSteps = 100000;
  std::thread producer([&queue] {
    // A refused push leaves i unchanged, so the same number is tried again until the consumer has
    // made room.
    for (uint32_t i = 0; i < kSteps;) i += queue.push({.param_id = i}) ? 1 : 0;
  });
  uint32_t next = 0;
  while (next < kSteps) {
    if (const std::optional<GestureEvent> event = queue.pop()) {
      ASSERT_EQ(event->param_id, next++);
    }
  }
  producer.join();
}

}  // namespace
}  // namespace framework

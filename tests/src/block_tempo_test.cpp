/*
 * Checks that block_tempo_bpm passes on a given tempo and returns 120 without one.
 */
#include "src/block_tempo.h"

#include <gtest/gtest.h>

namespace vornikel {
namespace {

TEST(BlockTempoTest, HostTempoOrTheFallbackOf120) {
  EXPECT_EQ(block_tempo_bpm({}), 120.0f);
  EXPECT_EQ(block_tempo_bpm({98.5}), 98.5f);
  EXPECT_EQ(block_tempo_bpm({240.0}), 240.0f);
}

}  // namespace
}  // namespace vornikel

/*
 * Drives a StandaloneProcessor over a FakeProduct in the order a caller uses it, activate and then
 * process, and reads from product_record() what reached the product. The record is shared by the
 * tests, while the plugin, its parameters and the processor are built anew for each one.
 */
#include "framework/standalone/standalone_processor.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/framework/clap/fake_product.h"

namespace framework {
namespace {

using clap::testing::FakeProduct;
using clap::testing::product_record;
using clap::testing::ProductRecord;

class StandaloneProcessorTest : public ::testing::Test {
 protected:
  // The record outlives the fixture, so without this the resets and calls of an earlier test would
  // be counted in the next.
  void SetUp() override { product_record() = {}; }

  // The order of these members matters: parameters is built from plugin, and processor from both.
  FakeProduct plugin;
  ParameterServices parameters{plugin.parameters()};
  StandaloneProcessor processor{plugin, parameters};
  std::vector<float> left = std::vector<float>(64, 0.0f);
  std::vector<float> right = std::vector<float>(64, 0.0f);
};

TEST_F(StandaloneProcessorTest, EachBlockIsOneStereoCallWithoutEventsOrTempo) {
  ASSERT_TRUE(processor.activate(44100.0f));
  processor.process(64, left.data(), right.data());
  processor.process(17, left.data(), right.data());
  const ProductRecord& record = product_record();
  EXPECT_EQ(record.initialized_rates, std::vector<float>{44100.0f});
  ASSERT_EQ(record.calls.size(), 2u);
  EXPECT_EQ(record.calls[0].frames, 64u);
  EXPECT_EQ(record.calls[1].frames, 17u);
  for (const ProductRecord::Call& call : record.calls) {
    EXPECT_EQ(call.channel_count, 2u);
    EXPECT_TRUE(call.events.empty());
    EXPECT_FALSE(call.tempo_bpm.has_value());
  }
  // The 17-frame call starts again at the first sample, so the 47 samples after it must still hold
  // what the first call wrote.
  EXPECT_EQ(left, std::vector<float>(64, 0.25f));
  EXPECT_EQ(right, std::vector<float>(64, 0.25f));
}

TEST_F(StandaloneProcessorTest, ProcessingStartsWithOneResetAfterEachActivation) {
  ASSERT_TRUE(processor.activate(44100.0f));
  processor.process(64, left.data(), right.data());
  processor.process(64, left.data(), right.data());
  EXPECT_EQ(product_record().resets, 1);
  ASSERT_TRUE(processor.activate(48000.0f));
  // Activating does not reset by itself; the count moves from 1 to 2 with the first block that
  // follows.
  EXPECT_EQ(product_record().resets, 1);
  processor.process(64, left.data(), right.data());
  EXPECT_EQ(product_record().resets, 2);
  EXPECT_EQ(product_record().initialized_rates, (std::vector<float>{44100.0f, 48000.0f}));
}

TEST_F(StandaloneProcessorTest, ARefusedRateIsReportedAndStartsNothing) {
  product_record().on_initialize = ProductRecord::OnInitialize::Refuse;
  EXPECT_FALSE(processor.activate(44100.0f));
  processor.process(64, left.data(), right.data());
  EXPECT_EQ(product_record().resets, 0);
}

}  // namespace
}  // namespace framework

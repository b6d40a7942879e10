// The state walk sees the live filter and delay state: the same values, zero on a fresh chain
// and the organ models, and changed by what has been rendered.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <type_traits>

#include "drevolt/effects/chain/fx_chain.h"
#include "drevolt/presets/factory_preset.h"
#include "drevolt/state_visitor.h"
#include "drevolt/synthesis/busbar/organ_engine.h"

namespace drevolt {
namespace {

constexpr float kVisitorRate = 48000.0f;

struct NonZeroCount {
  std::size_t values = 0;
  std::size_t non_zero = 0;

  template <typename Value>
  void operator()(std::span<const Value> state) {
    values += state.size();
    for (Value v : state) non_zero += v != Value(0) ? 1 : 0;
  }
};

template <typename Part>
NonZeroCount walk(const Part& part) {
  NonZeroCount count;
  part.visit_state(count);
  return count;
}

TEST(StateVisitor, WalksTheChainsLiveStateIncludingItsDelayLines) {
  FxSettings settings = FactoryPreset::sound(0).fx;
  settings.fxfilter_mix = settings.dist_mix = settings.chorus_mix = settings.flanger_mix = 0.5f;
  settings.delay_mix = settings.reverb_mix = settings.eq_mix = settings.rotary_mix = 0.5f;
  FxChain chain(kVisitorRate);
  FxFlags all_on;
  all_on.fill(1);
  chain.set_slots(all_on, kIdentityFxOrder);
  const NonZeroCount fresh = walk(chain);
  // Every effect's delay lines are in the walk: far more values than the filters alone hold.
  EXPECT_GT(fresh.values, 100000u);
  EXPECT_EQ(fresh.non_zero, 0u);
  for (int i = 0; i < 24000; ++i) {
    const float x = 0.5f * std::sin(0.05f * static_cast<float>(i));
    chain.process(settings, x, x);
  }
  const NonZeroCount played = walk(chain);
  EXPECT_EQ(played.values, fresh.values);
  EXPECT_GT(played.non_zero, played.values / 100);
}

TEST(StateVisitor, WalksEachModelsFilterState) {
  OrganEngine engine(kVisitorRate);
  EXPECT_EQ(walk(engine.continental).non_zero, 0u);
  EXPECT_EQ(walk(engine.compact).non_zero, 0u);
  ContinentalVoicing voicing;
  voicing.slider_levels.fill(8.0f);
  engine.continental.manual.press_key(30, 1.0f, ContactTiming{});
  for (int i = 0; i < 4800; ++i) engine.render_organ(GeneratorSettings{}, voicing);
  const NonZeroCount continental = walk(engine.continental);
  EXPECT_GT(continental.values, 0u);
  EXPECT_GT(continental.non_zero, 0u);
}

TEST(StateVisitor, WalksTheToneGeneratorsFilterWhileItRuns) {
  OrganEngine engine(kVisitorRate);
  GeneratorSettings generator;
  generator.tone_filter_ratio = 4.0f;
  for (int i = 0; i < 480; ++i) engine.render_organ(generator, ContinentalVoicing{});
  const NonZeroCount count = walk(engine.generator);
  EXPECT_GT(count.values, 0u);
  EXPECT_GT(count.non_zero, count.values / 2);  // the tones run always
}

// Two levels of parts, handed on together and as an array.
struct Leaf {
  float a = 0.0f;
  float b = 0.0f;

  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_values(visit, a, b);
  }
};

struct Branch {
  Leaf first;
  Leaf second;
  std::array<Leaf, 2> more;

  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_parts(visit, first, second);
    visit_each(visit, more);
  }
};

// Writes the walk as Part#place{values ...}.
struct PathRecorder {
  std::string walk;

  template <typename Part>
  void enter(std::size_t index) {
    walk += (std::is_same_v<Part, Leaf> ? "Leaf#" : "Branch#") + std::to_string(index) + "{";
  }
  void leave() { walk += "}"; }
  template <typename Value>
  void operator()(std::span<const Value> state) {
    walk += std::to_string(state.size());
  }
};

TEST(StateVisitor, AnnouncesEachPartWithItsPlaceToAVisitorThatAsks) {
  PathRecorder recorder;
  visit_parts(recorder, Branch{});
  EXPECT_EQ(recorder.walk, "Branch#0{Leaf#0{11}Leaf#1{11}Leaf#0{11}Leaf#1{11}}");
  NonZeroCount count;  // has no enter or leave: the same walk, unannounced
  visit_parts(count, Branch{});
  EXPECT_EQ(count.values, 8u);
}

}  // namespace
}  // namespace drevolt

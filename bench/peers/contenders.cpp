/*
 * Builds the engines to compare and brings each to a state worth timing. engine_kinds() pairs
 * names with factories; ready_contenders() runs each factory for one scenario, presses the keys
 * and renders the settling blocks. An engine that throws while being built or pressed, or that
 * stays silent, leaves a contender with an error text and no engine.
 */
#include "bench/peers/contenders.h"

#include <exception>

#include "bench/peers/lv2_peer.h"
#include "bench/peers/vornikel_engine.h"

namespace bench {
namespace {

// A held key on any of these engines peaks far above this; a peer that stays below it did not
// get its notes, and its speed would mean nothing.
constexpr float kAudiblePeak = 1e-4f;

Contender ready_contender(const EngineKind& kind, const PeerScenario& scenario) {
  Contender contender{kind.name, nullptr, {}, {}};
  try {
    contender.engine = kind.make(scenario);
    contender.engine->press(scenario.keys);
  } catch (const std::exception& error) {
    // press() can throw after the engine was built, and a null engine is what marks a contender as
    // not timed.
    contender.engine.reset();
    contender.error = error.what();
    return contender;
  }
  for (uint32_t block = 0; block < scenario.settle_blocks(); ++block) contender.engine->render_block();
  // With no keys held silence is expected, so only scenarios with keys are checked. The negated
  // comparison also rejects a NaN peak.
  if (scenario.keys.key_count > 0 && !(contender.engine->last_peak() > kAudiblePeak)) {
    contender.engine.reset();
    contender.error = "stays silent with keys held: its notes do not arrive";
  }
  return contender;
}

}  // namespace

std::vector<EngineKind> engine_kinds(const Lv2World& world) {
  const auto peer = [&world](const char* uri) {
    // The URI is captured as a bare pointer, which holds because the calls below pass string
    // literals.
    return [&world, uri](const PeerScenario& scenario) -> std::unique_ptr<BenchEngine> {
      return std::make_unique<Lv2Peer>(world, uri, scenario.sample_rate);
    };
  };
  const auto vornikel = [](const PeerScenario& scenario) -> std::unique_ptr<BenchEngine> {
    return std::make_unique<VornikelEngine>(scenario.vornikel_sound, scenario.sample_rate);
  };
  return {
      {"Vornikel", vornikel},
      {"foo-yc20", peer("http://studionumbersix.com/foo/lv2/yc20")},
      {"setBfree", peer("http://gareus.org/oss/lv2/b_synth")},
  };
}

std::vector<Contender> ready_contenders(const std::vector<EngineKind>& kinds, const PeerScenario& scenario) {
  std::vector<Contender> contenders;
  for (const EngineKind& kind : kinds) contenders.push_back(ready_contender(kind, scenario));
  return contenders;
}

}  // namespace bench

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/peers/bench_engine.h"
#include "bench/peers/lv2_world.h"
#include "bench/peers/peer_scenarios.h"
#include "bench/plugin_harness.h"

namespace bench {

// An engine the benchmark can build for a scenario.
struct EngineKind {
  std::string name;
  std::function<std::unique_ptr<BenchEngine>(const PeerScenario&)> make;
};

// Vornikel first, as every ratio's numerator, then foo-yc20 and setBfree through `world`, which
// must outlive every engine they make.
std::vector<EngineKind> engine_kinds(const Lv2World& world);

// One engine of a scenario, ready to time: built, keys pressed and settled with them held.
// Where it could not get there, `engine` is null and `error` says why.
struct Contender {
  std::string name;
  std::unique_ptr<BenchEngine> engine;
  std::string error;
  // What each round's group of blocks cost it, once timed.
  std::vector<BlockCost> rounds;
};

// Every kind's contender for `scenario`, in the order of `kinds`.
std::vector<Contender> ready_contenders(const std::vector<EngineKind>& kinds, const PeerScenario& scenario);

}  // namespace bench

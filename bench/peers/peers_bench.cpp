// Vornikel side by side with the two organ engines packaged in Debian, foo-yc20 and setBfree,
// each driven through its own interface (Vornikel's process, the peers' LV2 run) with the same
// held keys. Only the render call is timed. Each benchmark reports nanoseconds per sample and
// the real-time factor (seconds of audio per second of render); the closing table divides
// Vornikel's factor by each peer's, scenario by scenario, all from this one run. The last
// scenario puts Vornikel's worst steady sound against the peers playing the same keys.
#include <benchmark/benchmark.h>

#include <chrono>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_sounds.h"
#include "bench/peers/lv2_peer.h"
#include "bench/peers/lv2_world.h"
#include "bench/peers/ratio_reporter.h"
#include "bench/peers/vornikel_engine.h"
#include "bench/scenarios.h"
#include "src/denormals_off.h"

namespace bench {
namespace {

// A held key on any of these engines peaks far above this; a peer that stays below it did not
// get its notes, and its speed would mean nothing.
constexpr float kAudiblePeak = 1e-4f;

// Held keys on a sound at a rate; the peers play their own default sound whatever Vornikel's is.
struct PeerScenario {
  std::string name;
  HeldKeys keys;
  void (*vornikel_sound)(vornikel::VornikelParams&) = nullptr;  // null: Init
  float sample_rate = kSampleRate;
};

constexpr float kHighSampleRate = 96000.0f;

struct EngineKind {
  std::string name;
  std::function<std::unique_ptr<BenchEngine>(const PeerScenario&)> make;
};

void set_counters(benchmark::State& state, std::chrono::nanoseconds rendering, float sample_rate) {
  const double samples = static_cast<double>(state.iterations()) * kBlockSize;
  const double seconds = std::chrono::duration<double>(rendering).count();
  if (samples <= 0.0 || seconds <= 0.0) return;
  state.counters["ns_per_sample"] = seconds * 1e9 / samples;
  state.counters[kRealTimeFactor] = samples / sample_rate / seconds;
}

// Presses the keys, lets the engine settle with them held, checks that it sounds, then times
// one block per iteration.
void render_held_keys(benchmark::State& state, const EngineKind& kind, const PeerScenario& scenario) {
  const HeldKeys& keys = scenario.keys;
  std::unique_ptr<BenchEngine> engine;
  try {
    engine = kind.make(scenario);
    engine->press(keys);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return;
  }
  // The same settling time at every rate.
  const auto settle_blocks = static_cast<uint32_t>(kSettleBlocks * (scenario.sample_rate / kSampleRate));
  for (uint32_t block = 0; block < settle_blocks; ++block) engine->render_block();
  if (keys.key_count > 0 && !(engine->last_peak() > kAudiblePeak)) {
    state.SkipWithError((kind.name + " stays silent with keys held: its notes do not arrive").c_str());
    return;
  }
  std::chrono::nanoseconds rendering{0};
  for (auto _ : state) {
    const std::chrono::nanoseconds elapsed = engine->render_block();
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    rendering += elapsed;
  }
  set_counters(state, rendering, scenario.sample_rate);
  state.SetLabel(engine->label());
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Flush-to-zero on the benchmark thread for every engine, as a DAW sets it on its audio
  // threads: the peers are not slowed by subnormals that a real host would flush.
  const vornikel::DenormalsOff denormals_off;
  const bench::Lv2World world;
  const auto peer = [&world](const char* uri) {
    return [&world, uri](const bench::PeerScenario& scenario) {
      return std::make_unique<bench::Lv2Peer>(world, uri, scenario.sample_rate);
    };
  };
  const std::vector<bench::EngineKind> engines{
      {"Vornikel",
       [](const bench::PeerScenario& scenario) {
         return std::make_unique<bench::VornikelEngine>(scenario.vornikel_sound, scenario.sample_rate);
       }},
      {"foo-yc20", peer("http://studionumbersix.com/foo/lv2/yc20")},
      {"setBfree", peer("http://gareus.org/oss/lv2/b_synth")},
  };
  std::vector<std::string> engine_names;
  for (const bench::EngineKind& engine : engines) engine_names.push_back(engine.name);
  bench::RatioReporter reporter(engine_names);
  std::vector<bench::PeerScenario> scenarios;
  for (const bench::HeldKeys& keys : bench::kInitHeldKeys) scenarios.push_back({std::string(keys.name), keys});
  // Vornikel's heaviest steady sound against the peers' own sound with the same keys.
  scenarios.push_back({"Worst/10keys", bench::kTenKeys, bench::set_worst_steady});
  // The ratios should hold at twice the rate.
  scenarios.push_back({"96kHz/Init/10keys", bench::kTenKeys, nullptr, bench::kHighSampleRate});
  scenarios.push_back({"96kHz/Init/61keys", bench::kAllKeys, nullptr, bench::kHighSampleRate});
  scenarios.push_back({"96kHz/Worst/10keys", bench::kTenKeys, bench::set_worst_steady, bench::kHighSampleRate});
  for (const bench::PeerScenario& scenario : scenarios) {
    for (const bench::EngineKind& engine : engines) {
      const std::string name = scenario.name + "/" + engine.name;
      const auto render = [&engine, &scenario](benchmark::State& state) {
        bench::render_held_keys(state, engine, scenario);
      };
      benchmark::RegisterBenchmark(name.c_str(), render)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
      reporter.add(name, {scenario.name, engine.name});
    }
  }
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratios(std::cout);
  benchmark::Shutdown();
  return 0;
}

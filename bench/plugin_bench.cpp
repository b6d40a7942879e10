// Real-time cost of the whole instrument through VornikelPlugin::process: the Init sound in
// 256-sample blocks at 48 kHz with 0, 1, 10 and all 61 keys held.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "src/vornikel_plugin.h"

namespace {

constexpr float kRate = 48000.0f;
constexpr uint32_t kBlock = 256;

void BM_PluginProcess(benchmark::State& state) {
  vornikel::VornikelPlugin plugin;
  plugin.initialize(kRate);
  plugin.reset();
  std::vector<float> left(kBlock), right(kBlock);
  std::array<float*, 2> channels{left.data(), right.data()};
  framework::AudioBlock block{kBlock, 2, channels.data()};

  // The keys go down in the first block; a second of sound lets every contact settle.
  std::vector<framework::HostNoteEvent> presses;
  const auto keys = static_cast<int16_t>(state.range(0));
  for (int16_t key = 0; key < keys; ++key) {
    framework::HostNoteEvent event;
    event.kind = framework::HostNoteEvent::Kind::NoteOn;
    event.key = static_cast<int16_t>(36 + (keys == 61 ? key : (key * 5) % 61));
    event.value = 0.8f;
    presses.push_back(event);
  }
  framework::HostNoteEvents first(presses);
  plugin.process(block, {}, first);
  for (int i = 0; i < 200; ++i) {
    framework::HostNoteEvents none;
    plugin.process(block, {}, none);
  }

  // Wall-clock time, timed here so that both counters print as plain numbers.
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    framework::HostNoteEvents none;
    plugin.process(block, {}, none);
    benchmark::DoNotOptimize(left.data());
    benchmark::DoNotOptimize(right.data());
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  const auto samples = static_cast<double>(state.iterations()) * kBlock;
  state.counters["ns_per_sample"] = elapsed.count() * 1e9 / samples;
  state.counters["realtime_factor"] = samples / kRate / elapsed.count();
}
BENCHMARK(BM_PluginProcess)->ArgName("keys")->Arg(0)->Arg(1)->Arg(10)->Arg(61);

}  // namespace

// Real-time cost of the always-running parts of the organ: the tone generator step and the
// contact walk of a manual with a chord held and moving.
#include <benchmark/benchmark.h>

#include "bench/realtime_counters.h"
#include "bench/vector_paths.h"
#include "drevolt/random.h"
#include "drevolt/synthesis/busbar/manual_sections.h"
#include "drevolt/synthesis/busbar/tone_generator.h"

namespace {

constexpr float kRate = 48000.0f;

// Arguments: the tone filter off or on, the vector path.
void BM_ToneGeneratorStep(benchmark::State& state) {
  drevolt::ToneGenerator generator(drevolt::kToneGeneratorConfig, drevolt::four_letter_tag("comb"), kRate);
  drevolt::VectorPath path{};
  if (!bench::take_vector_path(state, 1, path)) return;
  generator.set_vector_path(path);
  generator.set_tone_filter(state.range(0) != 0 ? 0.5f : 0.0f);
  for (auto _ : state) {
    generator.step(0.001f);
    benchmark::DoNotOptimize(generator.tones().data());
  }
  bench::count_samples(state, kRate);
}
BENCHMARK(BM_ToneGeneratorStep)->ArgsProduct({{0, 1}, benchmark::CreateDenseRange(0, bench::kVectorPathCount - 1, 1)});

void BM_ContinentalChord(benchmark::State& state) {
  drevolt::ToneGenerator generator(drevolt::kToneGeneratorConfig, drevolt::four_letter_tag("comb"), kRate);
  drevolt::ContinentalManual manual;
  const drevolt::ContactTiming timing{1.0f, 0.0005f, 0.004f};
  std::size_t sample = 0;
  for (auto _ : state) {
    // Re-strike a ten-key chord every 10 ms so contacts keep moving.
    if (sample++ % 480 == 0) {
      for (std::size_t key = 20; key < 30; ++key) {
        manual.release_key(key, timing);
        manual.press_key(key, 0.8f, timing);
      }
    }
    generator.step(0.0f);
    manual.advance_contacts(1.0f / kRate);
    benchmark::DoNotOptimize(manual.busbar_sums(generator.tones()));
  }
  bench::count_samples(state, kRate);
}
BENCHMARK(BM_ContinentalChord);

}  // namespace

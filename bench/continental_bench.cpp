// Real-time cost of the Continental model on its own with 1, 10 and all 61 keys held, on the
// Init sound's sliders (8' and M at 8), fed by a running tone generator.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "drevolt/random.h"
#include "drevolt/synthesis/busbar/tone_generator.h"
#include "drevolt/synthesis/continental/continental_model.h"

namespace {

constexpr float kRate = 48000.0f;

void BM_ContinentalHeldKeys(benchmark::State& state) {
  drevolt::ToneGenerator generator(drevolt::kToneGeneratorConfig, drevolt::four_letter_tag("cont"), kRate);
  drevolt::ContinentalModel model(kRate);
  drevolt::ContinentalVoicing voicing;
  voicing.slider_levels = {0.0f, 8.0f, 0.0f, 0.0f, 0.0f, 8.0f};
  const drevolt::ContactTiming timing{0.5f, 0.0005f, 0.004f};
  constexpr std::size_t kKeys = drevolt::ContinentalManual::kKeys;
  const auto keys = static_cast<std::size_t>(state.range(0));
  for (std::size_t i = 0; i < keys; ++i) model.manual.press_key(keys >= kKeys ? i : (7 + 5 * i) % kKeys, 0.8f, timing);
  for (auto _ : state) {
    generator.step(0.0f);
    benchmark::DoNotOptimize(model.render(generator.tones(), voicing));
  }
  state.counters["realtime_factor"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / kRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ContinentalHeldKeys)->Arg(1)->Arg(10)->Arg(61);

}  // namespace

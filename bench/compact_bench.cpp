// Real-time cost of the Compact model with 1, 10 and all 61 keys held (49 manual and 12 bass),
// every voice tab and booster down, fed by a running tone generator.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench/realtime_counters.h"
#include "drevolt/random.h"
#include "drevolt/synthesis/busbar/tone_generator.h"
#include "drevolt/synthesis/compact/compact_model.h"

namespace {

constexpr float kRate = 48000.0f;

// Holds `keys` keys: manual keys spread over the keyboard first, then the bass.
void hold_keys(drevolt::CompactModel& model, std::size_t keys) {
  const drevolt::ContactTiming timing{0.5f, 0.0005f, 0.004f};
  constexpr std::size_t kManual = drevolt::CompactManual::kKeys;
  if (keys >= kManual + drevolt::CompactBass::kKeys) {
    for (std::size_t key = 0; key < kManual; ++key) model.manual.press_key(key, 0.8f, timing);
    for (std::size_t key = 0; key < drevolt::CompactBass::kKeys; ++key)
      model.bass.press_key(key, 0.8f, timing);
    return;
  }
  for (std::size_t i = 0; i < keys; ++i) model.manual.press_key((7 + 5 * i) % kManual, 0.8f, timing);
}

void BM_CompactAllTabs(benchmark::State& state) {
  drevolt::ToneGenerator generator(drevolt::kToneGeneratorConfig, drevolt::four_letter_tag("comb"), kRate);
  drevolt::CompactModel model(kRate);
  drevolt::CompactVoicing voicing;
  voicing.voice_tabs.fill(true);
  voicing.booster_tabs.fill(true);
  voicing.knee = 0.3f;
  hold_keys(model, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    generator.step(0.0f);
    benchmark::DoNotOptimize(model.render(generator.tones(), voicing));
  }
  bench::count_samples(state, kRate);
}
BENCHMARK(BM_CompactAllTabs)->Arg(1)->Arg(10)->Arg(61);

}  // namespace

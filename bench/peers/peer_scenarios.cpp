/*
 * Lists the scenarios in a fixed order, then drops those whose name lacks the wanted text.
 */
#include "bench/peers/peer_scenarios.h"

#include "bench/bench_sounds.h"

namespace bench {

constexpr float kHighSampleRate = 96000.0f;

uint32_t PeerScenario::settle_blocks() const {
  // At 96 kHz the rate ratio is 2, so 201 blocks become 402; a fractional result is cut to whole
  // blocks.
  return static_cast<uint32_t>(kSettleBlocks * (sample_rate / kSampleRate));
}

std::vector<PeerScenario> peer_scenarios(std::string_view only) {
  std::vector<PeerScenario> scenarios;
  for (const HeldKeys& keys : kInitHeldKeys) scenarios.push_back({std::string(keys.name), keys});
  scenarios.push_back({"Worst/10keys", kTenKeys, set_worst_steady});
  scenarios.push_back({"96kHz/Init/10keys", kTenKeys, nullptr, kHighSampleRate});
  scenarios.push_back({"96kHz/Init/61keys", kAllKeys, nullptr, kHighSampleRate});
  scenarios.push_back({"96kHz/Worst/10keys", kTenKeys, set_worst_steady, kHighSampleRate});
  // An empty `only` is found at the start of every name, so nothing is erased.
  std::erase_if(scenarios,
                [only](const PeerScenario& scenario) { return scenario.name.find(only) == std::string::npos; });
  return scenarios;
}

}  // namespace bench

#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bench/scenarios.h"
#include "src/params/vornikel_params.h"

namespace bench {

// Held keys on a sound at a rate; the peers play their own default sound whatever Vornikel's is.
struct PeerScenario {
  std::string name;
  HeldKeys keys;
  void (*vornikel_sound)(vornikel::VornikelParams&) = nullptr;  // null: Init
  float sample_rate = kSampleRate;

  // The blocks that make kSettleBlocks' time at this rate, so every rate settles as long.
  uint32_t settle_blocks() const;
};

// Init with every held-key count, Vornikel's worst steady sound against the peers' own on the
// same keys, and the same at 96 kHz, where the ratios should hold: those whose names hold `only`.
std::vector<PeerScenario> peer_scenarios(std::string_view only);

}  // namespace bench

#pragma once
// A Compact model driven by its own tone generator, for the Compact's signal tests.
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "drevolt/random.h"
#include "drevolt/synthesis/busbar/tone_generator.h"
#include "drevolt/synthesis/compact/compact_model.h"

namespace drevolt::compact_test {

inline constexpr float kRate = 48000.0f;
// No click: contacts close without bounces, so renders depend only on the keys and the voicing.
inline constexpr ContactTiming kQuietTiming{0.0f, 0.0005f, 0.004f};

struct CompactRig {
  ToneGenerator generator{kToneGeneratorConfig, four_letter_tag("comb"), kRate};
  CompactModel model{kRate};

  void press_manual(std::initializer_list<std::size_t> keys) {
    for (std::size_t key : keys) model.manual.press_key(key, 1.0f, kQuietTiming);
  }
  void press_bass(std::initializer_list<std::size_t> keys) {
    for (std::size_t key : keys) model.bass.press_key(key, 1.0f, kQuietTiming);
  }
  std::vector<float> render(std::size_t frames, const CompactVoicing& voicing) {
    std::vector<float> out;
    out.reserve(frames);
    for (std::size_t i = 0; i < frames; ++i) {
      generator.step(0.0f);
      out.push_back(model.render(generator.tones(), voicing));
    }
    return out;
  }
};

// Voicing with the given voice tabs (1..7) and booster tabs (1..5) down.
inline CompactVoicing voicing_with(std::initializer_list<int> tabs,
                                   std::initializer_list<int> boosters = {}) {
  CompactVoicing voicing;
  for (int tab : tabs) voicing.voice_tabs[tab - 1] = true;
  for (int booster : boosters) voicing.booster_tabs[booster - 1] = true;
  return voicing;
}

inline constexpr std::size_t kSettle = 24000;  // half a second: every smoother has settled

}  // namespace drevolt::compact_test

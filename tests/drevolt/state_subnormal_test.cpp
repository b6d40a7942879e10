// After a loud sound has stopped and its tail has rung out, no filter or delay state holds a
// subnormal value: each effect alone on silence after a burst, and the organ models with the
// whole chain after a released chord. Run with flush-to-zero and denormals-are-zero off, so the
// check sees the code's own flushing and not the processor mode the plug-in sets around process.
// A failure names each subnormal value's place in the walk.
#include <cxxabi.h>
#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "drevolt/effects/chain/fx_chain.h"
#include "drevolt/presets/factory_preset.h"
#include "drevolt/sound/organ_enums.h"
#include "drevolt/state_visitor.h"
#include "drevolt/synthesis/busbar/organ_engine.h"
#include "drevolt/synthesis/voicing_settings.h"

namespace drevolt {
namespace {

constexpr float kRate = 48000.0f;
constexpr std::size_t kChordKeys = 10;
constexpr int kChordSamples = 48000;     // 1 s held
constexpr int kTailSamples = 40 * 48000;  // 40 s released

// Plain IEEE arithmetic for the scope of a test: subnormals are produced and read as such.
class SubnormalsOn {
 public:
  static constexpr unsigned kFlushToZero = 0x8000;
  static constexpr unsigned kDenormalsAreZero = 0x0040;

  SubnormalsOn() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ & ~(kFlushToZero | kDenormalsAreZero)); }
  ~SubnormalsOn() { _mm_setcsr(saved_); }
  SubnormalsOn(const SubnormalsOn&) = delete;
  SubnormalsOn& operator=(const SubnormalsOn&) = delete;

 private:
  unsigned saved_;
};

// The demangled name of a state part's type, without the namespace.
template <typename Part>
std::string part_name() {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(Part).name(), nullptr, nullptr, &status);
  std::string name = status == 0 ? demangled : typeid(Part).name();
  std::free(demangled);
  const std::string prefix = "drevolt::";
  return name.starts_with(prefix) ? name.substr(prefix.size()) : name;
}

// Counts the state values it is shown and says where each subnormal one lives: the parts that
// lead to it (type#place among the parts handed on together) and its place among the values
// of the last of them.
class SubnormalCount {
 public:
  template <typename Part>
  void enter(std::size_t index) {
    path_.push_back({path_.back().name + "/" + part_name<Part>() + "#" + std::to_string(index), 0});
  }
  void leave() { path_.pop_back(); }

  template <typename Value>
  void operator()(std::span<const Value> state) {
    values += state.size();
    for (Value v : state) {
      if (std::fpclassify(v) == FP_SUBNORMAL) {
        subnormals.push_back(path_.back().name + " value " + std::to_string(path_.back().values));
      }
      ++path_.back().values;
    }
  }

  // The first few places, one a line.
  std::string places() const {
    constexpr std::size_t kShown = 20;
    std::string text;
    for (std::size_t i = 0; i < subnormals.size() && i < kShown; ++i) text += "\n  " + subnormals[i];
    if (subnormals.size() > kShown) text += "\n  ...";
    return text;
  }

  std::size_t values = 0;
  std::vector<std::string> subnormals;

 private:
  struct Level {
    std::string name;
    std::size_t values;  // of this part's own, so far
  };
  std::vector<Level> path_{{"", 0}};
};

// Init's effect settings with every effect's mix above 0 and each in its heaviest mode.
FxSettings every_effect() {
  FxSettings fx = FactoryPreset::sound(0).fx;
  fx.fxfilter_mix = 0.5f;
  fx.dist_shape = DistortionShape::Soft, fx.dist_mix = 0.5f;
  fx.chorus_voices = 4, fx.chorus_mix = 0.5f;
  fx.flanger_mix = 0.5f;
  fx.delay_type = DelayMode::Tape, fx.delay_mix = 0.5f;
  fx.reverb_type = ReverbType::Hall, fx.reverb_mix = 0.5f;
  fx.eq_low_cut = 80.0f, fx.eq_low_gain = 4.0f, fx.eq_mid_gain = -3.0f, fx.eq_high_gain = 3.0f;
  fx.eq_high_cut = 12000.0f, fx.eq_mix = 0.5f;
  fx.rotary_speed = RotarySpeed::Fast, fx.rotary_mix = 0.5f;
  return fx;
}

template <typename Part>
SubnormalCount count_subnormals(const Part& part) {
  SubnormalCount count;
  visit_parts(count, part);
  return count;
}

constexpr int kBurstSamples = 48000;          // 1 s of sound
constexpr int kEffectTailSamples = 20 * 48000;  // 20 s of exact silence

// A loud, busy test signal: two partials of unrelated frequencies, different per channel.
StereoFrame burst(int i) {
  const float t = static_cast<float>(i);
  return {0.7f * std::sin(0.057f * t) + 0.3f * std::sin(0.13f * t), 0.7f * std::sin(0.061f * t) + 0.3f * std::sin(0.17f * t)};
}

struct EffectCase {
  const char* name;
  std::function<StereoFrame(const FxSettings&, StereoFrame)> process;
  std::function<SubnormalCount()> count;
};

TEST(StateSubnormals, NoneInAnEffectAfterItsTailOnSilence) {
  FilterEffect filter;
  DistortionEffect distortion;
  Chorus chorus(kRate);
  Flanger flanger(kRate);
  Delay delay(kRate, 2.5f);
  Reverb reverb(kRate);
  Equalizer equalizer(kRate);
  Rotary rotary(kRate);
  const EffectCase cases[] = {
      {"filter", [&](const FxSettings& s, StereoFrame in) { return filter.process(s, in, kRate); },
       [&] { return count_subnormals(filter); }},
      {"distortion", [&](const FxSettings& s, StereoFrame in) { return distortion.process(s, in, kRate); },
       [&] { return count_subnormals(distortion); }},
      {"chorus", [&](const FxSettings& s, StereoFrame in) { return chorus.process(s, in); },
       [&] { return count_subnormals(chorus); }},
      {"flanger", [&](const FxSettings& s, StereoFrame in) { return flanger.process(s, in); },
       [&] { return count_subnormals(flanger); }},
      {"delay", [&](const FxSettings& s, StereoFrame in) { return delay.process_frame(s, in.left, in.right); },
       [&] { return count_subnormals(delay); }},
      {"reverb", [&](const FxSettings& s, StereoFrame in) { return reverb.process_frame(s, in.left, in.right); },
       [&] { return count_subnormals(reverb); }},
      {"eq", [&](const FxSettings& s, StereoFrame in) { return equalizer.process(s, in.left, in.right); },
       [&] { return count_subnormals(equalizer); }},
      {"rotary", [&](const FxSettings& s, StereoFrame in) { return rotary.process_frame(s, in.left, in.right); },
       [&] { return count_subnormals(rotary); }},
  };
  const SubnormalsOn subnormals_on;
  const FxSettings settings = every_effect();
  for (const EffectCase& effect : cases) {
    SCOPED_TRACE(effect.name);
    for (int i = 0; i < kBurstSamples; ++i) effect.process(settings, burst(i));
    for (int i = 0; i < kEffectTailSamples; ++i) effect.process(settings, {});
    const SubnormalCount count = effect.count();
    EXPECT_GT(count.values, 0u);
    EXPECT_EQ(count.subnormals.size(), 0u) << "of " << count.values << " state values:" << count.places();
  }
}

// The organ and the chain, driven sample by sample as the plug-in drives them.
struct Instrument {
  explicit Instrument(VoicingSettings voicing_settings) : voicing(voicing_settings) {
    FxFlags all_on;
    all_on.fill(1);
    chain.set_slots(all_on, kIdentityFxOrder);
  }

  void render(int samples) {
    for (int i = 0; i < samples; ++i) {
      const float organ = engine.render_organ(generator, voicing);
      chain.process(fx, organ, organ);
    }
  }

  template <typename Manual>
  void play_chord(Manual& manual, std::size_t keys, int held_samples) {
    const ContactTiming timing;
    for (std::size_t i = 0; i < kChordKeys; ++i) manual.press_key((i * 5) % keys, 1.0f, timing);
    render(held_samples);
    for (std::size_t i = 0; i < kChordKeys; ++i) manual.release_key((i * 5) % keys, timing);
  }

  SubnormalCount count() const {
    SubnormalCount count;
    visit_parts(count, engine.generator, engine.continental, engine.compact, chain);
    return count;
  }

  GeneratorSettings generator;
  VoicingSettings voicing;
  OrganEngine engine{kRate};
  FxChain chain{kRate};
  FxSettings fx = every_effect();
};

// Every slider of the Continental all the way out.
ContinentalVoicing loud_continental() {
  ContinentalVoicing voicing;
  voicing.slider_levels.fill(8.0f);
  return voicing;
}

// Every voice tab and booster of the Compact down.
CompactVoicing loud_compact() {
  CompactVoicing voicing;
  voicing.voice_tabs.fill(true);
  voicing.booster_tabs.fill(true);
  return voicing;
}

// One model a case, so the two long renders can run side by side.
class StateSubnormalsAfterAChord : public ::testing::TestWithParam<OrganModel> {};

// At the end of the tail the reverb's output fades through the smallest normal floats, and the
// rotary's crossover bands of it fall below them: its delay lines must not keep them.
TEST_P(StateSubnormalsAfterAChord, NoneInTheOrganOrTheChain) {
  const OrganModel model = GetParam();
  const SubnormalsOn subnormals_on;
  Instrument instrument(model == OrganModel::Compact ? VoicingSettings(loud_compact())
                                                     : VoicingSettings(loud_continental()));
  if (model == OrganModel::Compact) {
    instrument.play_chord(instrument.engine.compact.manual, CompactManual::kKeys, kChordSamples);
  } else {
    instrument.play_chord(instrument.engine.continental.manual, ContinentalManual::kKeys, kChordSamples);
  }
  instrument.render(kTailSamples);
  const SubnormalCount count = instrument.count();
  EXPECT_GT(count.values, 100000u);  // the delay lines are in the walk
  EXPECT_EQ(count.subnormals.size(), 0u) << "of " << count.values << " state values:" << count.places();
}

INSTANTIATE_TEST_SUITE_P(Models, StateSubnormalsAfterAChord,
                         ::testing::Values(OrganModel::Continental, OrganModel::Compact),
                         [](const ::testing::TestParamInfo<OrganModel>& info) {
                           return info.param == OrganModel::Compact ? "Compact" : "Continental";
                         });

}  // namespace
}  // namespace drevolt

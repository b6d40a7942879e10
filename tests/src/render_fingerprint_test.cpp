// The instrument's renders to the bit: a hash of the raw bits of every sample of every factory
// preset and of the worst steady case, each at 44.1 kHz in blocks of 13 and at 96 kHz in blocks
// of 4096, and of the changes that can land in the middle of a render, recorded from the engine
// before any of its speed work. Work that is meant to change no sample must leave every hash as
// it stands; each case runs on every vector path the processor has, and each path must give the
// recorded hash. A failure prints the case's new row for the table.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "bench/bench_sounds.h"
#include "bench/scenarios.h"
#include "drevolt/params/fx/fx_enums.h"
#include "drevolt/params/fx/fx_order_params.h"
#include "drevolt/presets/factory_preset.h"
#include "drevolt/sound/organ_enums.h"
#include "drevolt/vector_path.h"
#include "src/preset_param_changes.h"
#include "tests/support/render_fixture.h"

// A namespace of its own: the suite is compiled in unity batches, where another test file's
// helpers of the same name would meet these.
namespace vornikel::render_fingerprint {
namespace {

using drevolt::FxKind;
using drevolt::VectorPath;
using test_support::RenderFixture;
using test_support::RenderScript;
using test_support::StereoRender;

// 64-bit FNV-1a over each sample's bits, left then right: -0 and +0, and NaN payloads, differ.
class Fingerprint {
 public:
  void add(const StereoRender& render) {
    for (std::size_t i = 0; i < render.left.size(); ++i) {
      mix(std::bit_cast<uint32_t>(render.left[i]));
      mix(std::bit_cast<uint32_t>(render.right[i]));
    }
  }
  uint64_t value() const { return hash_; }

 private:
  void mix(uint32_t word) {
    for (int byte = 0; byte < 4; ++byte) {
      hash_ = (hash_ ^ ((word >> (8 * byte)) & 0xFF)) * 0x100000001B3ull;
    }
  }
  uint64_t hash_ = 0xCBF29CE484222325ull;
};

// One stretch of a render; the plug-in is reset between stretches, as a host resets it.
struct Stretch {
  RenderScript script;
  uint32_t frames;
};

struct Scene {
  std::string name;
  float rate;
  uint32_t block;
  RenderScript::ParameterEdit sound;  // before the first sample
  std::vector<Stretch> stretches;
};

// The changes below are timed in samples at this rate; in blocks of 13 most land mid-block.
constexpr float kChangeRate = 44100.0f;
constexpr uint32_t kChangeBlock = 13;

uint32_t frames(float rate, double seconds) { return static_cast<uint32_t>(seconds * rate); }

template <typename Enum>
void set_enum(framework::EnumParameter& parameter, Enum value) {
  parameter.set_plain(static_cast<float>(value));
}

void apply_preset(VornikelParams& params, uint8_t preset) {
  for (const drevolt::ParameterChange& change : preset_param_changes(drevolt::FactoryPreset::sound(preset), params, preset)) {
    change.ref->set_normalized(change.normalized);
  }
}

void set_order(VornikelParams& params, const std::array<FxKind, 8>& order) {
  for (const drevolt::ParameterChange& change : drevolt::fx_order_param_changes(params.fx, order)) {
    change.ref->set_normalized(change.normalized);
  }
}

void press(RenderScript& script, uint32_t time, std::initializer_list<uint8_t> notes, float velocity = 0.8f) {
  for (uint8_t note : notes) script.note_on(time, note, velocity);
}

void release(RenderScript& script, uint32_t time, std::initializer_list<uint8_t> notes) {
  for (uint8_t note : notes) script.note_off(time, note);
}

// A chord over a held bass note, a second chord over it, then everything released into the
// effects' tails: 0.6 s.
Stretch two_chords(float rate) {
  const uint32_t second = frames(rate, 0.2) + 7;
  const uint32_t up = frames(rate, 0.4) + 3;
  RenderScript script;
  press(script, 0, {36, 60, 64, 67});
  release(script, second, {60, 64, 67});
  press(script, second, {62, 65, 69, 72}, 0.6f);
  release(script, up, {36, 62, 65, 69, 72});
  return {script, frames(rate, 0.6)};
}

// Ten keys held, as the benchmarks hold them, then released: 0.5 s.
Stretch ten_keys(float rate) {
  RenderScript script;
  for (std::size_t i = 0; i < bench::kTenKeys.key_count; ++i) {
    script.note_on(0, bench::HeldKeys::note(i), bench::kVelocity);
    script.note_off(frames(rate, 0.35), bench::HeldKeys::note(i));
  }
  return {script, frames(rate, 0.5)};
}

// The two ways every preset and the worst steady case are rendered.
struct Format {
  const char* name;
  float rate;
  uint32_t block;
};
constexpr Format kFormats[] = {{"44k_13", kChangeRate, kChangeBlock}, {"96k_4096", 96000.0f, 4096}};

Scene preset_scene(uint8_t preset, const Format& format) {
  char name[32];
  std::snprintf(name, sizeof name, "preset_%02u_%s", static_cast<unsigned>(preset), format.name);
  return {name, format.rate, format.block, [preset](VornikelParams& p) { apply_preset(p, preset); },
          {two_chords(format.rate)}};
}

// The model switched twice under held keys, which it releases; pressed again after each.
Scene model_switch() {
  RenderScript script;
  press(script, 0, {36, 48, 60, 64, 67});
  script.change(6000 + 5, [](VornikelParams& p) { set_enum(p.model, drevolt::OrganModel::Compact); });
  press(script, 6000 + 40, {36, 48, 60, 64, 67});
  script.change(13000 + 9, [](VornikelParams& p) { set_enum(p.model, drevolt::OrganModel::Continental); });
  press(script, 13000 + 9, {40, 60, 65});
  release(script, 19000, {36, 40, 48, 60, 64, 65, 67});
  return {"model_switch", kChangeRate, kChangeBlock, [](VornikelParams&) {}, {{script, 24000}}};
}

// The Continental's per-tone filter switched on from 0 while keys sound, off, and on again.
Scene edge_from_zero() {
  RenderScript script;
  press(script, 0, {36, 60, 64, 67, 79});
  script.change(4000 + 3, [](VornikelParams& p) { p.oct_tone.set_plain(0.5f); });
  script.change(9000 + 11, [](VornikelParams& p) { p.oct_tone.set_plain(0.0f); });
  script.change(12000 + 1, [](VornikelParams& p) { p.oct_tone.set_plain(8.0f); });
  release(script, 17000, {36, 60, 64, 67, 79});
  return {"edge_from_zero", kChangeRate, kChangeBlock, [](VornikelParams& p) { p.oct_tone.set_plain(0.0f); },
          {{script, 21000}}};
}

// The distortion after the chorus: its channels carry the same bits until the chorus comes in,
// part when it does, and stay apart after the chorus has gone, until the distortion is switched
// off and on again.
Scene distortion_after_chorus() {
  RenderScript script;
  press(script, 0, {36, 60, 64, 67});
  script.change(3000 + 4, [](VornikelParams& p) { p.fx.chorus.on.set_plain(1.0f); });
  script.change(9000 + 2, [](VornikelParams& p) { p.fx.chorus.on.set_plain(0.0f); });
  script.change(13000 + 6, [](VornikelParams& p) { p.fx.dist.on.set_plain(0.0f); });
  script.change(15000 + 10, [](VornikelParams& p) { p.fx.dist.on.set_plain(1.0f); });
  release(script, 19000, {36, 60, 64, 67});
  return {"distortion_after_chorus", kChangeRate, kChangeBlock,
          [](VornikelParams& p) {
            p.fx.dist.on.set_plain(1.0f);
            p.fx.dist.mix.set_plain(0.7f);
            p.fx.dist.drive.set_plain(6.0f);
            p.fx.chorus.mix.set_plain(0.5f);
            set_order(p, {FxKind::Chorus, FxKind::Distortion, FxKind::Filter, FxKind::EQ, FxKind::Flanger,
                          FxKind::Delay, FxKind::Rotary, FxKind::Reverb});
          },
          {{script, 22000}}};
}

// Every effect on, the order changed twice while keys sound.
Scene order_changed() {
  RenderScript script;
  press(script, 0, {36, 60, 64, 67});
  script.change(5000 + 8, [](VornikelParams& p) {
    set_order(p, {FxKind::Reverb, FxKind::Rotary, FxKind::Delay, FxKind::Flanger, FxKind::Chorus, FxKind::EQ,
                  FxKind::Distortion, FxKind::Filter});
  });
  script.change(11000 + 12, [](VornikelParams& p) {
    set_order(p, {FxKind::Chorus, FxKind::Distortion, FxKind::Rotary, FxKind::Filter, FxKind::Reverb,
                  FxKind::EQ, FxKind::Delay, FxKind::Flanger});
  });
  release(script, 16000, {36, 60, 64, 67});
  return {"order_changed", kChangeRate, kChangeBlock, bench::set_every_effect, {{script, 20000}}};
}

// Effects switched on and off while keys sound, by their switches and by their mixes, one of
// them back within its 10 ms ramp.
Scene effects_on_and_off() {
  RenderScript script;
  press(script, 0, {36, 60, 64, 67});
  script.change(2000 + 5, [](VornikelParams& p) {
    p.fx.reverb.on.set_plain(0.0f);
    p.fx.dist.on.set_plain(1.0f);
  });
  script.change(2200 + 1, [](VornikelParams& p) { p.fx.reverb.on.set_plain(1.0f); });
  script.change(5000 + 3, [](VornikelParams& p) {
    p.fx.delay.on.set_plain(1.0f);
    p.fx.rotary.on.set_plain(1.0f);
    p.fx.chorus.mix.set_plain(0.0f);
  });
  script.change(9000 + 7, [](VornikelParams& p) {
    p.fx.dist.on.set_plain(0.0f);
    p.fx.chorus.mix.set_plain(0.6f);
    p.fx.flanger.on.set_plain(1.0f);
  });
  script.change(12000 + 2, [](VornikelParams& p) {
    p.fx.rotary.on.set_plain(0.0f);
    p.fx.eq.mix.set_plain(0.0f);
  });
  release(script, 16000, {36, 60, 64, 67});
  return {"effects_on_and_off", kChangeRate, kChangeBlock,
          [](VornikelParams& p) {
            bench::set_every_effect(p);
            p.fx.dist.on.set_plain(0.0f);
            p.fx.delay.on.set_plain(0.0f);
            p.fx.flanger.on.set_plain(0.0f);
            p.fx.rotary.on.set_plain(0.0f);
          },
          {{script, 21000}}};
}

// The mod wheel (the Compact's knee lever, and routed to the filter's cutoff), expression and
// the sustain pedal (its latch drives the rotary's speed) moving mid-block, every effect on.
Scene controllers_mid_block() {
  constexpr uint8_t kModWheel = 1, kExpression = 11, kSustain = 64;
  RenderScript script;
  press(script, 0, {36, 48, 55, 60, 64, 67});
  for (uint32_t i = 0; i < 40; ++i) {
    script.controller(500 + 301 * i, kModWheel, static_cast<float>((i * 7) % 11) / 10.0f);
    script.controller(650 + 257 * i, kExpression, static_cast<float>((i * 5) % 9) / 8.0f);
  }
  script.controller(3000 + 5, kSustain, 1.0f);
  release(script, 4000 + 1, {48, 55});
  script.controller(7000 + 9, kSustain, 0.0f);
  script.controller(9000 + 3, kSustain, 1.0f);
  script.controller(12000 + 11, kSustain, 0.0f);
  release(script, 15000, {36, 60, 64, 67});
  return {"controllers_mid_block", kChangeRate, kChangeBlock,
          [](VornikelParams& p) {
            bench::set_worst_steady(p);
            set_enum(p.fx.rotary.speed, drevolt::RotarySpeed::Slow);
            set_enum(p.matrix.slots[1].dst, drevolt::ModTarget::FxFilterCutoff);
          },
          {{script, 19000}}};
}

// Organ, effect and route settings edited while keys sound, a host modulation on one of them,
// and a smoother reset as a state load asks for one.
Scene settings_edited() {
  RenderScript script;
  press(script, 0, {36, 60, 64, 67});
  script.change(1500 + 2, [](VornikelParams& p) {
    p.sliders[0].slider.set_plain(3.0f);
    p.tuning.set_plain(452.0f);
    p.fx.reverb.size.set_plain(0.9f);
  });
  script.change(3000 + 9, [](VornikelParams& p) {
    p.matrix.slots[1].amt.set_plain(-0.8f);
    set_enum(p.matrix.slots[1].dst, drevolt::ModTarget::FxReverbMix);
    p.fx.delay.time.set_plain(0.21f);
    p.fx.dist.drive.set_plain(9.0f);
  });
  script.controller(3500 + 4, 1, 0.7f);
  script.change(5000 + 1, [](VornikelParams& p) {
    p.fx.eq.mgain.set_modulation(0.2f);
    p.vib_on.set_plain(1.0f);
  });
  script.change(7000 + 6, [](VornikelParams& p) {
    p.fx.reverb.size.request_smoother_reset();
    p.matrix.slots[1].byp.set_plain(1.0f);
    p.pulse.set_plain(0.3f);
  });
  script.change(9000 + 12, [](VornikelParams& p) {
    p.fx.eq.mgain.set_modulation(0.0f);
    p.matrix.slots[1].byp.set_plain(0.0f);
    set_enum(p.matrix.slots[1].src, drevolt::ModSource::Pedal);
  });
  script.controller(10000 + 7, 64, 1.0f);
  release(script, 14000, {36, 60, 64, 67});
  return {"settings_edited", kChangeRate, kChangeBlock, bench::set_every_effect, {{script, 18000}}};
}

// A host reset while keys sound, and keys pressed again after it.
Scene reset_mid_render() {
  RenderScript before;
  press(before, 0, {36, 60, 64, 67});
  RenderScript after;
  press(after, 100, {38, 62, 66, 69});
  release(after, 8000, {38, 62, 66, 69});
  return {"reset", kChangeRate, kChangeBlock, bench::set_every_effect, {{before, 7000 + 3}, {after, 12000}}};
}

std::vector<Scene> build_scenes() {
  std::vector<Scene> all;
  for (const Format& format : kFormats) {
    for (uint8_t preset = 0; preset < drevolt::FactoryPreset::count; ++preset) {
      all.push_back(preset_scene(preset, format));
    }
    all.push_back({std::string("worst_steady_") + format.name, format.rate, format.block, bench::set_worst_steady,
                   {ten_keys(format.rate)}});
  }
  all.push_back(model_switch());
  all.push_back(edge_from_zero());
  all.push_back(distortion_after_chorus());
  all.push_back(order_changed());
  all.push_back(effects_on_and_off());
  all.push_back(controllers_mid_block());
  all.push_back(settings_edited());
  all.push_back(reset_mid_render());
  return all;
}

const std::vector<Scene>& scenes() {
  static const std::vector<Scene> all = build_scenes();
  return all;
}

// The hashes the renders gave before the engine's speed work.
const std::map<std::string, uint64_t> kRecorded = {
    {"preset_00_44k_13", 0x2238e18f0b51c64b},
    {"preset_01_44k_13", 0xbb70ffff47dbe489},
    {"preset_02_44k_13", 0x2112961c83d93af1},
    {"preset_03_44k_13", 0xd18d00f654e4007f},
    {"preset_04_44k_13", 0xcc662c58ac90c35e},
    {"preset_05_44k_13", 0x07821fc2e05ba188},
    {"preset_06_44k_13", 0xc7f8c6b2e45a12df},
    {"preset_07_44k_13", 0x8fead640beb02129},
    {"preset_08_44k_13", 0x5405a7882c28eb12},
    {"preset_09_44k_13", 0xaee36c3071409b05},
    {"preset_10_44k_13", 0x6b0070683b94031a},
    {"preset_11_44k_13", 0xd108289aa353204e},
    {"preset_12_44k_13", 0x766e1d8285f477e1},
    {"preset_13_44k_13", 0xff3341e11e3ab104},
    {"preset_14_44k_13", 0x8627c34ffdfc4bde},
    {"preset_15_44k_13", 0xcaa5e7be5118af9a},
    {"preset_16_44k_13", 0xeaa4d2865652e49d},
    {"preset_17_44k_13", 0x3c3e03d90e7a7071},
    {"preset_18_44k_13", 0xb36a70ce9e6c514a},
    {"preset_19_44k_13", 0x53c2af2c9969b235},
    {"preset_20_44k_13", 0x96c5677b36654ad7},
    {"preset_21_44k_13", 0xde8cfd5a16c6bdd8},
    {"preset_22_44k_13", 0x58716d1b7e9961e2},
    {"preset_23_44k_13", 0x5bf41fa2d6e6df7b},
    {"preset_24_44k_13", 0xf42055cdc59f5077},
    {"preset_25_44k_13", 0xa317edaa4462eff0},
    {"preset_26_44k_13", 0xaa52d5e2a9e79448},
    {"preset_27_44k_13", 0x939211829603ebd3},
    {"preset_28_44k_13", 0xffd834d57d5a40b5},
    {"preset_29_44k_13", 0x5597b67115f6a518},
    {"preset_30_44k_13", 0xc77435c65699a473},
    {"preset_31_44k_13", 0xa5bd4262106c6ed6},
    {"preset_32_44k_13", 0x26cc12944e355511},
    {"preset_33_44k_13", 0xfa2abcfb22f23054},
    {"preset_34_44k_13", 0x5a6b0445f5eb2438},
    {"preset_35_44k_13", 0x8047ab1674879074},
    {"preset_36_44k_13", 0x7bc6621c7ad23b8d},
    {"preset_37_44k_13", 0xff0fd3b9620096bb},
    {"preset_38_44k_13", 0xa106d04b3797d40e},
    {"preset_39_44k_13", 0xf9d0bf4e518b1f17},
    {"preset_40_44k_13", 0xcbae1c4e9027e7b3},
    {"preset_41_44k_13", 0x904ebe6cab25aa5c},
    {"preset_42_44k_13", 0x19b6a7b8fc40a9d3},
    {"preset_43_44k_13", 0xfb336ec11d9ca642},
    {"preset_44_44k_13", 0x7e1916ed6281f640},
    {"preset_45_44k_13", 0x45c153e09fe6012d},
    {"preset_46_44k_13", 0x8613b81b9608bdec},
    {"preset_47_44k_13", 0x8a1d74e4b5c42912},
    {"preset_48_44k_13", 0x0a6a6670417fa5ab},
    {"preset_49_44k_13", 0x140898ca1c19a7a6},
    {"preset_50_44k_13", 0x759d35ea60ceddbc},
    {"worst_steady_44k_13", 0xc81dd5c194c1cbea},
    {"preset_00_96k_4096", 0x7b4f337c231c8be4},
    {"preset_01_96k_4096", 0xbd78c00b0569d697},
    {"preset_02_96k_4096", 0xd9299d28da459aac},
    {"preset_03_96k_4096", 0x10d406a8aa9588c4},
    {"preset_04_96k_4096", 0x6e5eb0c1ece33c64},
    {"preset_05_96k_4096", 0xa5754b47604fa4c8},
    {"preset_06_96k_4096", 0x2ef113d72149bf68},
    {"preset_07_96k_4096", 0x7f6acf510c51866d},
    {"preset_08_96k_4096", 0x3e201fd86add2412},
    {"preset_09_96k_4096", 0x08bd259e47f9c4f7},
    {"preset_10_96k_4096", 0xa4f41ea536002f70},
    {"preset_11_96k_4096", 0x9d8d51c92460f5e5},
    {"preset_12_96k_4096", 0x33b22020549c8b9c},
    {"preset_13_96k_4096", 0x4375f443d51d17ea},
    {"preset_14_96k_4096", 0x4d93359d4f2b472a},
    {"preset_15_96k_4096", 0xe149b719915264fd},
    {"preset_16_96k_4096", 0xec0446695fe437d8},
    {"preset_17_96k_4096", 0x3980fd187a07fe54},
    {"preset_18_96k_4096", 0x29caa55ffd8630d3},
    {"preset_19_96k_4096", 0x1097e11dd3591b5a},
    {"preset_20_96k_4096", 0x451f18443fcbc06c},
    {"preset_21_96k_4096", 0x3fcccb5dcb71ec5a},
    {"preset_22_96k_4096", 0xf9dd24aba9077b18},
    {"preset_23_96k_4096", 0xfb0c18f4a625c1ce},
    {"preset_24_96k_4096", 0xe8ee3c1dcb23f995},
    {"preset_25_96k_4096", 0xd12a802eea52e190},
    {"preset_26_96k_4096", 0xd4f43d0ffff31e8a},
    {"preset_27_96k_4096", 0x9f1155736f4c1832},
    {"preset_28_96k_4096", 0xcd134b969b8d741c},
    {"preset_29_96k_4096", 0xc5f524f9b653834c},
    {"preset_30_96k_4096", 0xa35f0beda3147ace},
    {"preset_31_96k_4096", 0xf603b23b47002cf5},
    {"preset_32_96k_4096", 0x08cdfdc86afc67e1},
    {"preset_33_96k_4096", 0x987607fb0feb2b84},
    {"preset_34_96k_4096", 0xad85d38c014f1ebb},
    {"preset_35_96k_4096", 0x8d5325ca78f1b6d5},
    {"preset_36_96k_4096", 0x2dfa28d45d7fd268},
    {"preset_37_96k_4096", 0xa859c607e9bb0a8b},
    {"preset_38_96k_4096", 0x4dd4f8c05968f6ac},
    {"preset_39_96k_4096", 0x7fcb3901fc413ff8},
    {"preset_40_96k_4096", 0x2394398f398fdf8e},
    {"preset_41_96k_4096", 0xfbd365244d8b7c88},
    {"preset_42_96k_4096", 0xd493f74219f29201},
    {"preset_43_96k_4096", 0xbbc128de914e5d08},
    {"preset_44_96k_4096", 0xef3c4d8b0c374c39},
    {"preset_45_96k_4096", 0x4a0a0165deebd750},
    {"preset_46_96k_4096", 0x23ddabec73c6142f},
    {"preset_47_96k_4096", 0x1503d2b2972de5e9},
    {"preset_48_96k_4096", 0x6382c39275cf9acd},
    {"preset_49_96k_4096", 0x74d079a61ea90d7d},
    {"preset_50_96k_4096", 0xb38f3342e93c345a},
    {"worst_steady_96k_4096", 0x26dabae3ef4b6b9b},
    {"model_switch", 0xbaa6353e259cf8a8},
    {"edge_from_zero", 0x7ba8f4514405ecdd},
    {"distortion_after_chorus", 0x850c05737d686bfd},
    {"order_changed", 0x0ce14d566936328c},
    {"effects_on_and_off", 0x15695f49d7cb6e7a},
    {"controllers_mid_block", 0x876c3e10cd98465c},
    {"settings_edited", 0x01c1a1aed5334b2b},
    {"reset", 0x462e47872599e829},
};

uint64_t render_fingerprint(const Scene& scene, VectorPath path) {
  RenderFixture fixture(scene.rate);
  fixture.plugin().set_vector_path(path);
  scene.sound(*fixture.plugin().params());
  Fingerprint fingerprint;
  for (std::size_t i = 0; i < scene.stretches.size(); ++i) {
    if (i > 0) fixture.plugin().reset();
    fingerprint.add(fixture.render(scene.stretches[i].script, scene.stretches[i].frames, scene.block));
  }
  return fingerprint.value();
}

class RenderFingerprint : public testing::TestWithParam<std::tuple<VectorPath, std::size_t>> {};

TEST_P(RenderFingerprint, MatchesTheRecordedBits) {
  const auto [path, index] = GetParam();
  if (!drevolt::vector_path_supported(path)) GTEST_SKIP() << "this processor lacks " << drevolt::vector_path_name(path);
  const Scene& scene = scenes()[index];
  const uint64_t hash = render_fingerprint(scene, path);
  char row[80];
  std::snprintf(row, sizeof row, "{\"%s\", 0x%016" PRIx64 "},", scene.name.c_str(), hash);
  const auto recorded = kRecorded.find(scene.name);
  ASSERT_NE(recorded, kRecorded.end()) << "no recorded hash; this render gives\n" << row;
  EXPECT_EQ(hash, recorded->second) << "this render gives\n" << row;
}

INSTANTIATE_TEST_SUITE_P(, RenderFingerprint,
                         testing::Combine(testing::Values(VectorPath::kSse2, VectorPath::kAvx2),
                                          testing::Range(std::size_t{0}, scenes().size())),
                         [](const testing::TestParamInfo<RenderFingerprint::ParamType>& info) {
                           return std::string(drevolt::vector_path_name(std::get<0>(info.param))) + "_" +
                                  scenes()[std::get<1>(info.param)].name;
                         });

}  // namespace
}  // namespace vornikel::render_fingerprint

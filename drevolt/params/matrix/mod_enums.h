/*
 * Defines what a modulation route can be set to: a source, an optional second source and a target,
 * each a small integer enumeration paired with a table of texts. Enumerators and table rows are
 * matched by position, so both must list their variants in the same order. The second source's
 * table is computed at compile time from the first source's, which keeps each source's texts
 * written once. ModSlot builds its three choice parameters on these enumerations.
 */
#pragma once
// The modulation matrix's enumerations. The third text of each variant (`name`) is what the
// editor's pick lists show: a source's display name, or a target's short name ("Rotary Speed").
#include <array>
#include <cstdint>

#include "drevolt/sound/enum_texts.h"

namespace drevolt {

// A variant's value is its row number in the text table: KeyTrack is 5, the row with id "key". A
// source added here needs the same place in ModVia, one value higher.
enum class ModSource : uint8_t {
  Env1, Env2, Lfo1, Lfo2, Velocity, KeyTrack, ModWheel, PitchBend, Aftertouch, Random, Breath, Pedal, PedalLatch
};

// A route's second source: None, then every ModSource shifted up by one.
enum class ModVia : uint8_t {
  None, Env1, Env2, Lfo1, Lfo2, Velocity, KeyTrack, ModWheel, PitchBend, Aftertouch, Random, Breath, Pedal, PedalLatch
};

enum class ModTarget : uint8_t {
  None, FxRotarySpeed, FxRotaryBrake, FxFilterCutoff, FxFilterResonance, FxFilterMix, FxDistDrive, FxDistTone,
  FxDistMix, FxChorusRate, FxChorusDepth, FxChorusMix, FxFlangerRate, FxFlangerDepth, FxFlangerFeedback,
  FxFlangerMix, FxDelayTime, FxDelayFeedback, FxDelayMix, FxReverbSize, FxReverbDamp, FxReverbMix, FxEqLowGain,
  FxEqMidFreq, FxEqMidGain, FxEqHighGain
};

template <>
struct EnumTexts<ModSource> {
  // The size is written by hand: one row too many fails to compile, while one too few leaves an
  // empty text at the end.
  static constexpr std::array<EnumText, 13> variants{{
      {"Env 1", "env1", "Env 1"},
      {"Env 2", "env2", "Env 2"},
      {"LFO 1", "lfo1", "LFO 1"},
      {"LFO 2", "lfo2", "LFO 2"},
      {"Velocity", "vel", "Velocity"},
      {"Key track", "key", "Key track"},
      {"Mod wheel", "mw", "Mod wheel"},
      {"Pitch bend", "bend", "Pitch bend"},
      {"Aftertouch", "at", "Aftertouch"},
      {"Random", "rnd", "Random"},
      {"Breath", "breath", "Breath"},
      {"Pedal", "ped", "Pedal"},
      {"Pedal latch", "ped_l", "Pedal latch"},
  }};
};

template <>
struct EnumTexts<ModVia> {
  static constexpr std::array<EnumText, 14> variants = [] {
    std::array<EnumText, 14> texts{};
    texts[0] = {"\u2014", "none", "\u2014"};
    // Velocity is row 4 among the sources and lands in row 5, the value of ModVia::Velocity. With
    // more than 13 sources this would write past the array, which ends the constant evaluation and
    // the build.
    for (size_t i = 0; i < EnumTexts<ModSource>::variants.size(); ++i) texts[i + 1] = EnumTexts<ModSource>::variants[i];
    return texts;
  }();
};

template <>
struct EnumTexts<ModTarget> {
  // The first text repeats the enumerator's spelling, except that row 0 is shown as "Off" in pick
  // lists.
  static constexpr std::array<EnumText, 26> variants{{
      {"None", "none", "Off"},
      {"FxRotarySpeed", "fx_rotary_speed", "Rotary Speed"},
      {"FxRotaryBrake", "fx_rotary_brake", "Rotary Brake"},
      {"FxFilterCutoff", "fx_filter_cutoff", "Filter Cutoff"},
      {"FxFilterResonance", "fx_filter_resonance", "Filter Resonance"},
      {"FxFilterMix", "fx_filter_mix", "Filter Mix"},
      {"FxDistDrive", "fx_dist_drive", "Dist Drive"},
      {"FxDistTone", "fx_dist_tone", "Dist Tone"},
      {"FxDistMix", "fx_dist_mix", "Dist Mix"},
      {"FxChorusRate", "fx_chorus_rate", "Chorus Rate"},
      {"FxChorusDepth", "fx_chorus_depth", "Chorus Depth"},
      {"FxChorusMix", "fx_chorus_mix", "Chorus Mix"},
      {"FxFlangerRate", "fx_flanger_rate", "Flanger Rate"},
      {"FxFlangerDepth", "fx_flanger_depth", "Flanger Depth"},
      {"FxFlangerFeedback", "fx_flanger_feedback", "Flanger Feedback"},
      {"FxFlangerMix", "fx_flanger_mix", "Flanger Mix"},
      {"FxDelayTime", "fx_delay_time", "Delay Time"},
      {"FxDelayFeedback", "fx_delay_feedback", "Delay Feedback"},
      {"FxDelayMix", "fx_delay_mix", "Delay Mix"},
      {"FxReverbSize", "fx_reverb_size", "Reverb Size"},
      {"FxReverbDamp", "fx_reverb_damp", "Reverb Damp"},
      {"FxReverbMix", "fx_reverb_mix", "Reverb Mix"},
      {"FxEqLowGain", "fx_eq_low_gain", "EQ Low Gain"},
      {"FxEqMidFreq", "fx_eq_mid_freq", "EQ Mid Freq"},
      {"FxEqMidGain", "fx_eq_mid_gain", "EQ Mid Gain"},
      {"FxEqHighGain", "fx_eq_high_gain", "EQ High Gain"},
  }};
};

}  // namespace drevolt

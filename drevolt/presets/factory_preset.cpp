/*
 * Holds the factory presets as a compile-time table and expands a row into a full Sound on
 * request. The organ settings are written in a compact notation that is parsed on each call, while
 * the effects start as a copy of one shared block that a row's optional function then edits.
 * Nothing here changes after compilation, so calls share no mutable state. A preset is addressed
 * by its position in the table, so new rows belong at the end: inserting one earlier would give
 * every later preset another index.
 */
#include "drevolt/presets/factory_preset.h"

#include <array>
#include <cassert>

#include "drevolt/presets/preset_notation.h"

namespace drevolt {
namespace {

// One preset as the compact notation writes it; `effects` changes Init's effect block (null when
// the preset keeps it unchanged).
struct PresetRow {
  // Persisted, so it has to stay the same even when the display name changes; the two are
  // independent, as "cont_mod_wash" and "Wash" show.
  std::string_view id;
  std::string_view name;
  // Also decides which of the next three texts vary: the fields of the other model are still
  // filled in, with the values of the "init" row.
  OrganModel model;
  // Six digits. Every Compact row repeats "080008", the value of the "init" row.
  std::string_view footage;
  // Seven flags, the count that sound() passes to the parser. Every Continental row holds
  // ".1.1...".
  std::string_view voice_tabs;
  // Five flags. Every Continental row leaves them at ".....", and the Compact rows that set some
  // have no voice tab set.
  std::string_view boosters;
  // No row sets fast or heavy while vibrato_on is false. Only vibrato_on counts for the Wide tag
  // in character_mask.
  bool vibrato_on, vibrato_fast, vibrato_heavy;
  // F in every row except "compact_wooly", which uses Mf.
  BassLevel bass_level;
  float click;
  // Stays in decibels and reaches the record without conversion. The rows run from -17.0 to 2.5.
  float gain_db;
  // A plain function pointer, so the lambdas in the table cannot capture anything. It receives a
  // block already filled with the shared values and needs to set just the fields that differ.
  void (*effects)(FxSettings&);
};

// A value changed here changes every preset whose function does not set that field, and the result
// of init_effect_settings as well. The reverb, at 0.1, is the one effect whose mix is not 0, so a
// preset that wants another effect has to raise its mix. Designated initializers must keep the
// order in which FxSettings declares its members.
constexpr FxSettings init_effects{
    .dist_drive = 1.0f,
    .dist_tone = 0.5f,
    .dist_mix = 0.0f,
    .dist_shape = DistortionShape::Soft,
    .dist_bias = 0.0f,
    .dist_low_cut = 20.0f,
    .dist_presence = 0.0f,
    .dist_xover = 150.0f,
    .dist_keep = 0.0f,
    .chorus_rate = 0.6f,
    .chorus_depth = 4.0f,
    .chorus_delay = 12.0f,
    .chorus_mix = 0.0f,
    .chorus_voices = 2,
    .chorus_spread = 1.0f,
    .chorus_shape = LfoShape::Sine,
    .chorus_phase = 90.0f,
    .chorus_tone = 20000.0f,
    .chorus_drift = 0.0f,
    .delay_time = 0.3f,
    .delay_feedback = 0.35f,
    .delay_mix = 0.0f,
    .delay_type = DelayMode::Digital,
    .delay_low_cut = 20.0f,
    .delay_high_cut = 20000.0f,
    .reverb_size = 0.6f,
    .reverb_damp = 0.5f,
    .reverb_width = 0.8f,
    .reverb_mix = 0.1f,
    .reverb_type = ReverbType::Room,
    .flanger_rate = 0.25f,
    .flanger_depth = 2.0f,
    .flanger_delay = 3.0f,
    .flanger_feedback = 0.5f,
    .flanger_mix = 0.0f,
    .flanger_shape = LfoShape::Sine,
    .flanger_phase = 180.0f,
    .flanger_damp = 20000.0f,
    .fxfilter_mode = FxFilterMode::Lowpass,
    .fxfilter_cutoff = 2000.0f,
    .fxfilter_res = 0.2f,
    .fxfilter_mix = 0.0f,
    .eq_low_cut = 20.0f,
    .eq_low_freq = 120.0f,
    .eq_low_gain = 0.0f,
    .eq_mid_freq = 1000.0f,
    .eq_mid_gain = 0.0f,
    .eq_mid_q = 1.0f,
    .eq_high_freq = 6000.0f,
    .eq_high_gain = 0.0f,
    .eq_high_cut = 20000.0f,
    .eq_mix = 0.0f,
    .rotary_speed = RotarySpeed::Slow,
    .rotary_brake = false,
    .rotary_distance = 0.6f,
    .rotary_spread = 120.0f,
    .rotary_balance = 0.0f,
    .rotary_mix = 0.0f,
};

// In index order. Footage, tabs and boosters in the compact notation; gain in dB.
constexpr std::array<PresetRow, FactoryPreset::count> preset_rows{{
    {"init", "Init", OrganModel::Continental, "080008", ".1.1...", ".....", false, false, false, BassLevel::F, 0.4f, 0.0f, nullptr},
    {"cont_garage", "Garage", OrganModel::Continental, "088408", ".1.1...", ".....", true, false, false, BassLevel::F, 0.6f, -6.4f, nullptr},
    {"cont_flute", "Flute", OrganModel::Continental, "084030", ".1.1...", ".....", false, false, false, BassLevel::F, 0.3f, -5.5f,
     [](FxSettings& fx) { fx.reverb_mix = 0.15f; }},
    {"cont_reed", "Reed", OrganModel::Continental, "080008", ".1.1...", ".....", true, false, false, BassLevel::F, 0.4f, 0.0f, nullptr},
    {"cont_full", "Full Organ", OrganModel::Continental, "555543", ".1.1...", ".....", false, false, false, BassLevel::F, 0.4f, -8.8f,
     [](FxSettings& fx) { fx.reverb_mix = 0.15f; }},
    {"cont_mellow", "Mellow", OrganModel::Continental, "880030", ".1.1...", ".....", true, false, false, BassLevel::F, 0.25f, -7.8f,
     [](FxSettings& fx) { fx.reverb_mix = 0.2f; }},
    {"cont_bright", "Bright Lead", OrganModel::Continental, "088808", ".1.1...", ".....", false, false, false, BassLevel::F, 0.7f, -8.3f, nullptr},
    {"cont_sub", "Sub Bass", OrganModel::Continental, "880038", ".1.1...", ".....", false, false, false, BassLevel::F, 0.4f, -11.5f,
     [](FxSettings& fx) { fx.reverb_mix = 0.05f; }},
    {"cont_ballad", "Ballad", OrganModel::Continental, "086030", ".1.1...", ".....", true, false, false, BassLevel::F, 0.2f, -5.1f,
     [](FxSettings& fx) { fx.reverb_mix = 0.3f; }},
    {"cont_doors_riff", "Doors Riff", OrganModel::Continental, "088408", ".1.1...", ".....", false, false, false, BassLevel::F, 0.6f, -6.5f,
     [](FxSettings& fx) {
       // The shape is not set and stays Soft; the reverb mix goes down here, from 0.1 to 0.08.
       fx.dist_drive = 2.5f; fx.dist_tone = 0.55f; fx.dist_mix = 0.25f; fx.reverb_mix = 0.08f;
     }},
    {"cont_doors_lead", "Doors Lead", OrganModel::Continental, "080808", ".1.1...", ".....", true, false, false, BassLevel::F, 0.5f, -5.2f,
     [](FxSettings& fx) { fx.reverb_mix = 0.12f; }},
    {"cont_mover", "Sir Halbrin", OrganModel::Continental, "088008", ".1.1...", ".....", true, false, false, BassLevel::F, 0.55f, -5.4f,
     [](FxSettings& fx) { fx.reverb_mix = 0.06f; }},
    {"cont_rising_sun", "Rising Sun", OrganModel::Continental, "488488", ".1.1...", ".....", false, false, false, BassLevel::F, 0.3f, -17.0f,
     [](FxSettings& fx) { fx.reverb_mix = 0.2f; }},
    {"cont_gadda", "Iron Butterfly", OrganModel::Continental, "888308", ".1.1...", ".....", true, false, false, BassLevel::F, 0.5f, -6.7f,
     [](FxSettings& fx) { fx.dist_drive = 6; fx.dist_mix = 0.5f; }},
    {"cont_believer", "Believer", OrganModel::Continental, "088008", ".1.1...", ".....", false, false, false, BassLevel::F, 0.5f, -5.3f,
     [](FxSettings& fx) { fx.reverb_mix = 0.08f; }},
    {"cont_mysterians", "Mysterians", OrganModel::Continental, "088608", ".1.1...", ".....", true, false, false, BassLevel::F, 0.65f, -7.7f,
     [](FxSettings& fx) { fx.reverb_mix = 0.05f; }},
    {"compact_init", "Compact Init", OrganModel::Compact, "080008", ".1.1...", ".....", false, false, false, BassLevel::F, 0.4f, -11.2f, nullptr},
    {"compact_surf", "Surf", OrganModel::Compact, "080008", ".1...1.", ".....", true, true, false, BassLevel::F, 0.3f, -8.2f,
     [](FxSettings& fx) { fx.reverb_mix = 0.15f; }},
    {"compact_flute", "Compact Flute", OrganModel::Compact, "080008", ".1..1..", ".....", false, false, false, BassLevel::F, 0.3f, -7.9f,
     [](FxSettings& fx) { fx.reverb_mix = 0.2f; }},
    {"compact_oboe", "Oboe", OrganModel::Compact, "080008", "..1....", ".....", true, false, false, BassLevel::F, 0.5f, -8.3f, nullptr},
    {"compact_trumpet", "Trumpet", OrganModel::Compact, "080008", "...1...", ".....", false, false, false, BassLevel::F, 0.5f, -9.2f, nullptr},
    {"compact_strings", "Strings", OrganModel::Compact, "080008", "....1.1", ".....", true, false, false, BassLevel::F, 0.2f, -9.4f,
     [](FxSettings& fx) { fx.reverb_mix = 0.25f; }},
    {"compact_booster", "Booster", OrganModel::Compact, "080008", ".......", ".11.1", false, false, false, BassLevel::F, 0.6f, -8.3f, nullptr},
    {"compact_full", "Compact Full", OrganModel::Compact, "080008", "1.1.1.1", ".....", false, false, false, BassLevel::F, 0.4f, -10.9f,
     [](FxSettings& fx) { fx.reverb_mix = 0.15f; }},
    {"compact_wooly", "Wooly", OrganModel::Compact, "080008", "..1.1..", ".....", false, false, false, BassLevel::Mf, 0.65f, -6.6f,
     [](FxSettings& fx) { fx.reverb_mix = 0.05f; }},
    {"compact_incense", "Incense", OrganModel::Compact, "080008", ".1.1...", ".....", true, true, false, BassLevel::F, 0.55f, -11.2f, nullptr},
    {"compact_church1", "Church Organ 1", OrganModel::Compact, "080008", "1...1..", ".....", false, false, false, BassLevel::F, 0.3f, -7.6f,
     [](FxSettings& fx) { fx.reverb_mix = 0.3f; }},
    {"compact_church2", "Church Organ 2", OrganModel::Compact, "080008", "1....1.", ".....", false, false, false, BassLevel::F, 0.3f, -7.6f,
     [](FxSettings& fx) { fx.reverb_mix = 0.3f; }},
    {"compact_church3", "Church Organ 3", OrganModel::Compact, "080008", "1...11.", ".....", false, false, false, BassLevel::F, 0.3f, -8.5f,
     [](FxSettings& fx) { fx.reverb_mix = 0.3f; }},
    {"compact_church4", "Church Organ 4", OrganModel::Compact, "080008", ".....1.", ".....", false, false, false, BassLevel::F, 0.3f, -7.6f,
     [](FxSettings& fx) { fx.reverb_mix = 0.3f; }},
    {"compact_strings_ens", "Strings Ensemble", OrganModel::Compact, "080008", ".1..1.1", ".....", true, false, false, BassLevel::F, 0.2f, -11.6f,
     [](FxSettings& fx) { fx.reverb_mix = 0.25f; }},
    {"compact_new_wave", "New Wave Organ", OrganModel::Compact, "080008", ".......", "111.1", false, false, false, BassLevel::F, 0.5f, -10.3f,
     [](FxSettings& fx) { fx.dist_drive = 4; fx.dist_mix = 0.4f; }},
    {"compact_jazz", "Jazz Organ", OrganModel::Compact, "080008", ".......", "1.1.1", false, false, false, BassLevel::F, 0.5f, -8.3f, nullptr},
    {"compact_carillon", "Carillon", OrganModel::Compact, "080008", ".......", "..1.1", false, false, false, BassLevel::F, 0.4f, -6.7f,
     [](FxSettings& fx) { fx.reverb_mix = 0.5f; }},
    {"compact_concert", "Concert Organ", OrganModel::Compact, "080008", ".......", "111.1", true, true, true, BassLevel::F, 0.3f, -7.9f,
     [](FxSettings& fx) { fx.reverb_mix = 0.3f; }},
    {"compact_planet_claire", "Planet Claire", OrganModel::Compact, "080008", "..1..1.", ".....", true, true, false, BassLevel::F, 0.5f, -8.7f, nullptr},
    {"compact_double_shot", "Double Shot", OrganModel::Compact, "080008", "...11..", ".....", false, false, false, BassLevel::F, 0.55f, -12.7f,
     [](FxSettings& fx) { fx.reverb_mix = 0.08f; }},
    {"cont_f71_1", "71 Preset 1", OrganModel::Continental, "808044", ".1.1...", ".....", false, false, false, BassLevel::F, 0.5f, -9.5f, nullptr},
    {"cont_f71_2", "71 Preset 2", OrganModel::Continental, "800844", ".1.1...", ".....", false, false, false, BassLevel::F, 0.5f, -8.3f, nullptr},
    {"cont_f71_3", "71 Preset 3", OrganModel::Continental, "088044", ".1.1...", ".....", false, false, false, BassLevel::F, 0.5f, -10.6f, nullptr},
    {"cont_f71_4", "71 Preset 4", OrganModel::Continental, "843144", ".1.1...", ".....", false, false, false, BassLevel::F, 0.5f, -10.1f, nullptr},
    {"cont_f71_5", "71 Preset 5", OrganModel::Continental, "134844", ".1.1...", ".....", false, false, false, BassLevel::F, 0.5f, -5.2f, nullptr},
    {"cont_nord_vox", "Nord Vox", OrganModel::Continental, "048208", ".1.1...", ".....", true, false, false, BassLevel::F, 0.5f, -4.1f, nullptr},
    {"cont_mod_wash", "Wash", OrganModel::Continental, "088408", ".1.1...", ".....", true, false, false, BassLevel::F, 0.2f, 2.5f,
     [](FxSettings& fx) {
       // Chorus rate, delay and spread keep their shared values; depth goes from 4 to 6 and the
       // voices from 2 to 3.
       fx.chorus_depth = 6; fx.chorus_mix = 0.5f; fx.chorus_voices = 3; fx.delay_time = 0.45f;
       fx.delay_feedback = 0.55f; fx.delay_mix = 0.3f; fx.delay_type = DelayMode::PingPong;
       // A mix of 0.5 passes the 0.3 limit in character_mask, though vibrato alone would already
       // give this preset the Wide tag.
       fx.reverb_size = 0.9f; fx.reverb_mix = 0.5f; fx.reverb_type = ReverbType::Hall;
     }},
    {"cont_mod_tape", "Tape Reed", OrganModel::Continental, "084008", ".1.1...", ".....", false, false, false, BassLevel::F, 0.3f, 2.2f,
     [](FxSettings& fx) {
       // Depth 4 and the two voices are kept; tone comes down from 20000 to 5000.
       fx.chorus_mix = 0.25f; fx.chorus_tone = 5000; fx.chorus_drift = 0.4f; fx.delay_time = 0.28f;
       fx.delay_feedback = 0.45f; fx.delay_mix = 0.35f; fx.delay_type = DelayMode::Tape;
       // Narrows the delay from above only: delay_low_cut stays at 20. The reverb keeps its size
       // of 0.6.
       fx.delay_high_cut = 4000; fx.reverb_mix = 0.2f; fx.reverb_type = ReverbType::Plate;
     }},
    {"cont_mod_indie", "Indie Pump", OrganModel::Continental, "088008", ".1.1...", ".....", false, false, false, BassLevel::F, 0.6f, -2.9f,
     [](FxSettings& fx) {
       fx.dist_drive = 3; fx.dist_tone = 0.6f; fx.dist_mix = 0.35f;
       // 0.375 is also what synced_delay_time computes for division 7 at 120 bpm, before clamping:
       // 60 * 0.75 / 120. Here it is a fixed number that follows no tempo. Feedback stays at 0.35.
       fx.dist_shape = DistortionShape::Hard; fx.delay_time = 0.375f; fx.delay_mix = 0.2f;
       fx.delay_type = DelayMode::PingPong; fx.reverb_mix = 0.2f;
       fx.reverb_type = ReverbType::Plate;
     }},
    {"cont_mod_phase", "Phase Pad", OrganModel::Continental, "880348", ".1.1...", ".....", true, false, false, BassLevel::F, 0.2f, -8.2f,
     [](FxSettings& fx) {
       fx.chorus_mix = 0.3f; fx.reverb_size = 0.8f; fx.reverb_mix = 0.35f;
       // The flanger's rate is lowered from 0.25 to 0.12 and its depth raised from 2 to 3; its
       // delay, shape and phase are kept.
       fx.reverb_type = ReverbType::Hall; fx.flanger_rate = 0.12f; fx.flanger_depth = 3;
       fx.flanger_feedback = 0.6f; fx.flanger_mix = 0.5f;
     }},
    {"compact_mod_dream", "Dream Strings", OrganModel::Compact, "080008", ".1..1.1", ".....", true, false, true, BassLevel::F, 0.15f, -8.3f,
     [](FxSettings& fx) {
       // Same chorus mix and voice count as "cont_mod_wash", but with depth 5 instead of 6.
       fx.chorus_depth = 5; fx.chorus_mix = 0.5f; fx.chorus_voices = 3; fx.reverb_size = 0.9f;
       fx.reverb_mix = 0.5f; fx.reverb_type = ReverbType::Hall;
     }},
    {"compact_mod_pop", "Synthpop Oboe", OrganModel::Compact, "080008", "..1....", ".....", false, false, false, BassLevel::F, 0.4f, -5.6f,
     [](FxSettings& fx) {
       fx.chorus_mix = 0.4f; fx.chorus_shape = LfoShape::Triangle; fx.delay_time = 0.25f;
       fx.delay_feedback = 0.4f; fx.delay_mix = 0.25f; fx.delay_type = DelayMode::PingPong;
       // With a mix of 0.2 and vibrato off, this preset does not get the Wide tag.
       fx.reverb_mix = 0.2f; fx.reverb_type = ReverbType::Plate;
     }},
    {"compact_mod_fuzz", "Fuzz Stab", OrganModel::Compact, "080008", "...1...", ".....", false, false, false, BassLevel::F, 0.6f, -10.2f,
     [](FxSettings& fx) {
       // The highest drive in the table. The reverb is not mentioned, so its mix of 0.1 remains.
       fx.dist_drive = 8; fx.dist_tone = 0.55f; fx.dist_mix = 0.7f;
       // The only row that sets dist_keep; dist_xover stays at 150.
       fx.dist_shape = DistortionShape::Fold; fx.dist_keep = 0.3f;
     }},
    {"compact_mod_echo", "Echo Flute", OrganModel::Compact, "080008", ".1..1..", ".....", true, false, false, BassLevel::F, 0.25f, -5.1f,
     [](FxSettings& fx) {
       // The highest delay feedback in the table, at 0.6 against the shared 0.35.
       fx.delay_time = 0.5f; fx.delay_feedback = 0.6f; fx.delay_mix = 0.4f;
       fx.delay_type = DelayMode::Bbd; fx.delay_high_cut = 3500; fx.reverb_mix = 0.25f;
       fx.reverb_type = ReverbType::Hall;
     }},
}};

// Gives a reference into the constant table, so nothing is copied and the result stays valid for
// the whole run.
const PresetRow& row(uint8_t index) {
  // With NDEBUG defined this check disappears, so keeping the index below 51 is up to the caller.
  // The preset browser, for one, turns a picked number of 51 or more into no_preset.
  assert(index < FactoryPreset::count);
  return preset_rows[index];
}

}  // namespace

// Returns a copy, so a caller may edit it without affecting the presets.
FxSettings init_effect_settings() { return init_effects; }

Sound FactoryPreset::sound(uint8_t index) {
  const PresetRow& preset = row(index);
  // A row holds every organ field, the other model's ones at Init's values, so this equals Init's
  // record with the row's changes.
  Sound sound;
  sound.model = preset.model;
  sound.sliders = parse_footage_digits(preset.footage);
  // The template argument is the number of flags and has to agree with the length of the row's
  // text and with the size of sound.tabs.
  sound.tabs = parse_switch_flags<7>(preset.voice_tabs);
  sound.mtbs = parse_switch_flags<5>(preset.boosters);
  sound.vibrato_on = preset.vibrato_on;
  sound.vibrato_fast = preset.vibrato_fast;
  sound.vibrato_heavy = preset.vibrato_heavy;
  sound.bass_level = preset.bass_level;
  sound.click = preset.click;
  sound.gain_db = preset.gain_db;
  // Has to come before the row's function runs: copied afterwards, the shared block would
  // overwrite the preset's changes.
  sound.fx = init_effects;
  // For "cont_flute" this changes reverb_mix from 0.1 to 0.15 and leaves the rest of the block
  // alone. A null pointer means the copied block is already final.
  if (preset.effects != nullptr) preset.effects(sound.fx);
  return sound;
}

// The view points at a string literal in the table, so it never dangles and the caller has nothing
// to free. The same holds for id().
std::string_view FactoryPreset::name(uint8_t index) { return row(index).name; }

std::string_view FactoryPreset::id(uint8_t index) { return row(index).id; }

}  // namespace drevolt

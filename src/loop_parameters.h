#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "drevolt/sound/organ_enums.h"
#include "src/atomic_float.h"

namespace vornikel {

// The organ's float parameters that the process loop and the engine read, by id.
enum class OrganFloat : uint8_t {
  Slider1, Slider2, Slider3, Slider4, Slider5, Slider6,  // "slider_1".."slider_6"
  VibRate, VibDepth, FluteHz, ReedTilt, OctTone, Pulse, LowCut,
  CRound, CSharpShift, CPulse, CMtbSharp, Tuning, Click,
  Count
};
// The organ's switches, by id.
enum class OrganSwitch : uint8_t {
  Tab1, Tab2, Tab3, Tab4, Tab5, Tab6, Tab7,  // "tab_1".."tab_7"
  Mtb1, Mtb2, Mtb3, Mtb4, Mtb5,              // "mtb_1".."mtb_5"
  VibFast, VibHeavy, VibOn, PedalHold,
  Count
};

template <typename Id>
constexpr std::size_t index(Id id) { return static_cast<std::size_t>(id); }
constexpr OrganFloat slider_id(std::size_t i) { return static_cast<OrganFloat>(vornikel::index(OrganFloat::Slider1) + i); }
constexpr OrganSwitch tab_id(std::size_t i) { return static_cast<OrganSwitch>(vornikel::index(OrganSwitch::Tab1) + i); }
constexpr OrganSwitch mtb_id(std::size_t i) { return static_cast<OrganSwitch>(vornikel::index(OrganSwitch::Mtb1) + i); }

// The parameter values the process loop and the engine read, as plain values in atomic cells.
// They start at the Init sound's organ values and the parameters' own defaults; until the host
// parameter set is connected, tests set them. Any thread; the audio thread reads each value at
// the moment it uses it.
class LoopParameters {
 public:
  LoopParameters();

  float value(OrganFloat id) const { return floats_[index(id)].load(); }
  bool is_on(OrganSwitch id) const { return switches_[index(id)].load(std::memory_order_relaxed); }
  drevolt::OrganModel model() const { return model_.load(std::memory_order_relaxed); }
  int octave() const { return octave_.load(std::memory_order_relaxed); }
  drevolt::BassLevel bass_level() const { return bass_level_.load(std::memory_order_relaxed); }
  float click() const { return value(OrganFloat::Click); }
  bool pedal_hold() const { return is_on(OrganSwitch::PedalHold); }

  void set(OrganFloat id, float value) { floats_[index(id)].store(value); }
  void set(OrganSwitch id, bool on) { switches_[index(id)].store(on, std::memory_order_relaxed); }
  void set_model(drevolt::OrganModel model) { model_.store(model, std::memory_order_relaxed); }
  void set_octave(int octave) { octave_.store(octave, std::memory_order_relaxed); }
  void set_bass_level(drevolt::BassLevel level) { bass_level_.store(level, std::memory_order_relaxed); }

 private:
  std::array<AtomicFloat, index(OrganFloat::Count)> floats_;
  std::array<std::atomic<bool>, index(OrganSwitch::Count)> switches_{};
  std::atomic<drevolt::OrganModel> model_{drevolt::OrganModel::Continental};
  std::atomic<int> octave_{0};
  std::atomic<drevolt::BassLevel> bass_level_{drevolt::BassLevel::P};
};

}  // namespace vornikel

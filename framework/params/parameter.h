#pragma once
// What every host parameter shares: its name, unit and flags, and its value in lock-free cells.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/params/parameter_changes.h"

namespace framework {

// The four kinds a ParameterRef names; the numbers are part of the interface.
enum class ParameterKind : uint8_t { Float = 0, Int = 1, Bool = 2, Enum = 3 };

// Parameter flag bits.
inline constexpr uint32_t kFlagBypass = 1;
inline constexpr uint32_t kFlagNonAutomatable = 2;
inline constexpr uint32_t kFlagHidden = 4;

// A parameter holds three atomic cells: the plain value, the same value normalized to 0..1, and
// the host's modulation (a normalized offset added on top, 0 without modulation). Any thread may
// read them without a lock; writers are the host's threads (automation, state load, editor
// gestures). The plain value is always inside the range and on its grid.
//
// Parameters are built once, on the main thread, and never move (the cells are atomics).
class Parameter {
 public:
  virtual ~Parameter() = default;
  Parameter(const Parameter&) = delete;
  Parameter& operator=(const Parameter&) = delete;

  ParameterKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  // Appended after the value text where the host shows a unit (" Hz"); may be empty.
  const std::string& unit() const { return unit_; }
  uint32_t flags() const { return flags_; }

  virtual float min_plain() const = 0;
  virtual float max_plain() const = 0;
  // 0 for a continuous parameter, else the number of steps between min and max.
  virtual uint32_t step_count() const = 0;
  // Into the range and onto its grid (integers round, stepped floats snap).
  virtual float clamp_plain(float plain) const = 0;
  virtual float normalize(float plain) const = 0;
  // On the grid, like clamp_plain.
  virtual float unnormalize(float normalized) const = 0;
  // Without the unit. Allocates: never on the audio thread.
  virtual std::string value_text(float plain) const = 0;
  // The clamped plain value a typed text names, or no value when it does not parse.
  virtual std::optional<float> parse_text(std::string_view text) const = 0;

  float default_plain() const { return default_plain_; }
  float default_normalized() const { return normalize(default_plain_); }
  float plain() const { return plain_.load(std::memory_order_relaxed); }
  float normalized() const { return normalized_.load(std::memory_order_relaxed); }
  float modulation() const { return modulation_.load(std::memory_order_relaxed); }
  // The plain value with the host's modulation applied, on the grid. Inline: the audio thread
  // reads dozens of these per sample, nearly always without modulation.
  float modulated_plain() const {
    const float offset = modulation();
    return offset == 0.0f ? plain() : offset_plain(offset);
  }

  // Any thread, lock-free. A value that is not finite is ignored (false); others are clamped
  // into the range. Each accepted change asks the smoother to glide to the new value.
  bool set_plain(float plain);
  bool set_normalized(float normalized);
  bool set_modulation(float normalized_offset);
  // Any thread: the smoother jumps to the current value at its next step on the audio thread
  // (after a state load; never reset a smoother from another thread directly).
  void request_smoother_reset();
  // Main thread, while building: every later change of this parameter is also noted in
  // `changes`, which must outlive it.
  void report_changes_to(ParameterChanges& changes) { changes_ = &changes; }

 protected:
  static constexpr uint8_t kRetargetRequest = 1;
  static constexpr uint8_t kResetRequest = 2;

  Parameter(ParameterKind kind, std::string name, std::string unit, uint32_t flags);
  // Called by each kind's constructor once its range exists (no virtual call works earlier).
  void init_value(float default_plain);
  // Audio thread: the smoother requests made since the last call, cleared. Cheap when none.
  uint8_t take_smoother_requests() {
    if (smoother_requests_.load(std::memory_order_relaxed) == 0) return 0;
    return smoother_requests_.exchange(0, std::memory_order_acquire);
  }

 private:
  // modulated_plain for a modulation offset other than 0.
  float offset_plain(float offset) const;
  // Asks the smoother to follow and tells the group; after the value is stored.
  void request(uint8_t smoother_request);

  ParameterKind kind_;
  std::string name_;
  std::string unit_;
  uint32_t flags_;
  float default_plain_ = 0.0f;
  std::atomic<float> plain_{0.0f};
  std::atomic<float> normalized_{0.0f};
  std::atomic<float> modulation_{0.0f};
  std::atomic<uint8_t> smoother_requests_{0};
  ParameterChanges* changes_ = nullptr;
};

}  // namespace framework

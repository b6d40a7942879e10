#pragma once
// The effect part of the plug-in's parameters: the eight effects, the chain order and the XY pad
// axes, plus two live values for the editor.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "drevolt/effects/chain/fx_kind.h"
#include "drevolt/params/fx/chorus_params.h"
#include "drevolt/params/fx/delay_params.h"
#include "drevolt/params/fx/distortion_params.h"
#include "drevolt/params/fx/eq_params.h"
#include "drevolt/params/fx/filter_params.h"
#include "drevolt/params/fx/flanger_params.h"
#include "drevolt/params/fx/fx_order_slot.h"
#include "drevolt/params/fx/fx_pad_params.h"
#include "drevolt/params/fx/reverb_params.h"
#include "drevolt/params/fx/rotary_params.h"
#include "drevolt/sound/fx_settings.h"
#include "framework/params/parameter_changes.h"

namespace drevolt {

inline constexpr size_t kFxSlotCount = 8;

// One FxKind value per chain position, first position first.
using FxSlotKinds = std::array<uint8_t, kFxSlotCount>;

// The rotary speaker's horn (cell 0) and drum (cell 1) rotation phases in turns: the audio
// thread stores them once per block, the editor reads them. Each cell is read on its own, so a
// reader may see the two from neighbouring blocks.
using FxMeters = std::array<std::atomic<float>, 2>;
static_assert(std::atomic<float>::is_always_lock_free, "the audio thread stores the meters without a lock");

// Built once per plug-in instance on the main thread and never rebuilt or moved; parameter
// values are the framework's lock-free cells. Ids and group paths follow the framework's nesting
// rules: "filter_cutoff" in "Filter", ..., "kind_1" in "FX order 1", "x_1" in "FX pad 1".
class FxParams final : public framework::ParameterSet {
 public:
  // Defaults come from `defaults` (each effect is on exactly when its mix there is above 0) and
  // from `order`, whose FxKind values become the slots' values plus 1.
  FxParams(const FxSettings& defaults, const FxSlotKinds& order);

  std::vector<framework::ParameterRow> list_parameters() override;
  framework::PersistedFields save_fields() const override;
  void load_fields(const framework::PersistedFields& fields) override;

  // The chain order the eight order slots give, through parse_fx_order. Any thread.
  FxOrder effect_order() const;
  // The current plain value of every effect parameter a sound carries. Any thread: each cell
  // is read on its own, without a lock, so fields may come from moments slightly apart.
  FxSettings settings() const;

  FilterParams filter;
  DistortionParams dist;
  ChorusParams chorus;
  FlangerParams flanger;
  DelayParams delay;
  ReverbParams reverb;
  EqParams eq;
  RotaryParams rotary;
  std::array<FxOrderSlot, kFxSlotCount> fx_order;
  // Element n belongs to the effect whose FxKind is n - 1.
  std::array<FxPadParams, kFxSlotCount> fx_pad;
  // Never null. Not a parameter: never listed or saved.
  std::shared_ptr<FxMeters> fx_meters;
  // Noted by every parameter above on each change: the audio thread rereads the settings only
  // when this count moves.
  framework::ParameterChanges changes;
};

}  // namespace drevolt

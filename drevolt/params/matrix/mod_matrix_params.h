#pragma once
#include <array>

#include "drevolt/params/matrix/mod_slot.h"
#include "framework/params/parameter_changes.h"

namespace drevolt {

// The two modulation routes, a nested array "Mod slot" of two ModSlots: "src_1" in
// "Mod slot 1" ... "byp_2" in "Mod slot 2". Defaults: route 1 Pedal latch to FxRotarySpeed with
// amount 1, route 2 Mod wheel to None with amount 0.5.
class ModMatrixParams final : public framework::ParameterSet {
 public:
  ModMatrixParams();

  std::vector<framework::ParameterRow> list_parameters() override;
  framework::PersistedFields save_fields() const override;
  void load_fields(const framework::PersistedFields& fields) override;

  std::array<ModSlot, 2> slots;
  // Noted by every parameter of both slots on each change: the audio thread rereads the routes
  // only when this count moves.
  framework::ParameterChanges changes;
};

}  // namespace drevolt

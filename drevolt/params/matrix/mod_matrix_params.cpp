/*
 * Sets up the two modulation routes and hands listing, saving and loading of both to the
 * framework's array helpers.
 */
#include "drevolt/params/matrix/mod_matrix_params.h"

namespace drevolt {

ModMatrixParams::ModMatrixParams()
    : slots{ModSlot(1, ModSource::PedalLatch, ModTarget::FxRotarySpeed, 1.0f),
            ModSlot(2, ModSource::ModWheel, ModTarget::None, 0.5f)} {
  // Done in the body, when slots and changes both exist. A parameter missing from
  // ModSlot::list_parameters would never be connected to the change count.
  for (const framework::ParameterRow& row : list_parameters()) row.ref.parameter().report_changes_to(changes);
}

std::vector<framework::ParameterRow> ModMatrixParams::list_parameters() {
  std::vector<framework::ParameterRow> rows;
  framework::append_array(rows, slots, "Mod slot");
  return rows;
}

framework::PersistedFields ModMatrixParams::save_fields() const {
  framework::PersistedFields fields;
  framework::append_array_fields(fields, slots);
  return fields;
}

void ModMatrixParams::load_fields(const framework::PersistedFields& fields) {
  framework::log_unknown_fields(fields, kMatrixLogTarget);
  framework::load_array_fields(slots, fields);
}

}  // namespace drevolt

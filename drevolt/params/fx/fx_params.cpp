/*
 * Joins the eight effect groups, the order slots and the pad axes into one parameter set, and
 * lists, saves and loads them. One visitor supplies every group with its id prefix and name, so
 * the three operations agree on what belongs to which group. Construction uses the listing as
 * well, to connect the parameters to the shared change count.
 */
#include "drevolt/params/fx/fx_params.h"

namespace drevolt {

namespace {

constexpr std::string_view kOrderArrayName = "FX order";
constexpr std::string_view kPadArrayName = "FX pad";

// Visits the eight effect groups in declaration order, which is also the host's order, with
// their id prefixes and group names. `Params` is FxParams or const FxParams.
template <typename Params, typename Visit>
void for_each_group(Params& fx, Visit visit) {
  // The prefix becomes part of the parameter ids ("filter_" and "cutoff" give "filter_cutoff"), so
  // changing one gives that group's parameters new ids.
  visit(fx.filter, "filter_", "Filter");
  visit(fx.dist, "dist_", "Distortion");
  visit(fx.chorus, "chorus_", "Chorus");
  visit(fx.flanger, "flanger_", "Flanger");
  visit(fx.delay, "delay_", "Delay");
  visit(fx.reverb, "reverb_", "Reverb");
  visit(fx.eq, "eq_", "EQ");
  visit(fx.rotary, "rotary_", "Rotary");
}

}  // namespace

// Order elements are numbered from 1, hence order[n - 1]: a kind of 0 in the first position gives
// slot 1 the default value 1.
FxParams::FxParams(const FxSettings& defaults, const FxSlotKinds& order)
    : filter(defaults),
      dist(defaults),
      chorus(defaults),
      flanger(defaults),
      delay(defaults),
      reverb(defaults),
      eq(defaults),
      rotary(defaults),
      fx_order(framework::make_elements<FxOrderSlot, kFxSlotCount>([&order](size_t n) {
        // An 8-bit sum, as the slot values are bytes.
        return FxOrderSlot(n, static_cast<uint8_t>(order[n - 1] + 1));
      })),
      fx_meters(std::make_shared<FxMeters>()) {
  // Runs in the body because it walks the members, which must all be built by then, `changes`
  // included. A parameter left out of list_parameters would not be connected here, and its edits
  // would not move the count.
  for (const framework::ParameterRow& row : list_parameters()) row.ref.parameter().report_changes_to(changes);
}

std::vector<framework::ParameterRow> FxParams::list_parameters() {
  std::vector<framework::ParameterRow> rows;
  for_each_group(*this, [&rows](framework::ParameterSet& group, std::string_view prefix, std::string_view name) {
    framework::append_group(rows, group.list_parameters(), prefix, name);
  });
  framework::append_array(rows, fx_order, kOrderArrayName);
  framework::append_array(rows, fx_pad, kPadArrayName);
  return rows;
}

framework::PersistedFields FxParams::save_fields() const {
  framework::PersistedFields fields;
  for_each_group(*this, [&fields](const framework::ParameterSet& group, std::string_view prefix, std::string_view) {
    framework::append_group_fields(fields, group.save_fields(), prefix);
  });
  framework::append_array_fields(fields, fx_order);
  framework::append_array_fields(fields, fx_pad);
  return fields;
}

void FxParams::load_fields(const framework::PersistedFields& fields) {
  framework::log_unknown_fields(fields, kFxLogTarget);
  for_each_group(*this, [&fields](framework::ParameterSet& group, std::string_view prefix, std::string_view) {
    group.load_fields(framework::group_fields(fields, prefix));
  });
  framework::load_array_fields(fx_order, fields);
  framework::load_array_fields(fx_pad, fields);
}

}  // namespace drevolt

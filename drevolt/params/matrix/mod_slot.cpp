/*
 * Builds one route's six parameters, with the slot number in their display names but not in their
 * ids.
 */
#include "drevolt/params/matrix/mod_slot.h"

#include <string>

#include "drevolt/params/enum_param.h"

namespace drevolt {

namespace {

// slot_name(2, "Amt") gives "Mod 2 Amt", which keeps the names of the two slots distinct.
std::string slot_name(size_t number, const char* field) { return "Mod " + std::to_string(number) + " " + field; }

}  // namespace

ModSlot::ModSlot(size_t number, ModSource source, ModTarget target, float amount)
    : src(enum_param(slot_name(number, "Src"), source)),
      dst(enum_param(slot_name(number, "Dst"), target)),
      amt(slot_name(number, "Amt"), amount,
          {.range = framework::ValueRange::linear(-1.0f, 1.0f),
           .smoothing = framework::SmoothingKind::linear(20.0f),
           .text = framework::rounded_text(2)}),
      via(enum_param(slot_name(number, "Via"), ModVia::None)),
      flip(slot_name(number, "Flip"), false),
      byp(slot_name(number, "Bypass"), false) {}

std::vector<framework::ParameterRow> ModSlot::list_parameters() {
  return {{"src", src, ""}, {"dst", dst, ""}, {"amt", amt, ""}, {"via", via, ""}, {"flip", flip, ""}, {"byp", byp, ""}};
}

void ModSlot::load_fields(const framework::PersistedFields& fields) {
  // Sets no parameter: a slot has no fields of its own to save, so this merely logs unknown ones.
  framework::log_unknown_fields(fields, kMatrixLogTarget);
}

}  // namespace drevolt

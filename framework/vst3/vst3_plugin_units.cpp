/*
 * Answers the host's unit and note expression queries. Unit calls read units_, the tree that also
 * supplies the unit ids in the parameter infos, so the host can join the two. The program and
 * expression counts are 0, and the detail calls behind them refuse through two small helpers that
 * log the calling method's name. Nothing here changes the instance, not even selectUnit.
 */
#include "framework/logging/logger.h"
#include "framework/vst3/text.h"
#include "framework/vst3/vst3_plugin.h"

// Unit info and note expression of the VST3 instance: the units of the parameters' group paths,
// no programs, no expressions.
namespace framework::vst3 {
namespace {

constexpr const char* kLog = "vst3";

// Shared by the program calls so they refuse alike; list may be an index or an id, depending on
// the caller.
abi::tresult no_program_list(const char* call, int32_t list) {
  log::writef(log::Level::Warn, kLog, "%s: no program list %d", call, list);
  return abi::kInvalidArgument;
}

abi::tresult no_note_expression(const char* call, int32_t expression) {
  log::writef(log::Level::Warn, kLog, "%s: no note expression %d", call, expression);
  return abi::kInvalidArgument;
}

}  // namespace

int32_t Vst3Plugin::getUnitCount() noexcept { return static_cast<int32_t>(units_.units().size()); }

abi::tresult Vst3Plugin::getUnitInfo(int32_t unit_index, abi::UnitInfo& info) noexcept {
  // Checked as a signed number first, since the cast to size_t below would hide a negative index.
  if (unit_index < 0 || unit_index >= getUnitCount()) {
    log::writef(log::Level::Warn, kLog, "getUnitInfo: no unit at index %d", unit_index);
    return abi::kInvalidArgument;
  }
  // A reference into the tree is enough, because the fields are copied out before the call
  // returns.
  const UnitTree::Unit& unit = units_.units()[static_cast<size_t>(unit_index)];
  info.id = unit.id;
  info.parentUnitId = unit.parent;
  copy_text(unit.name, info.name, std::size(info.name));
  // Keeps each unit consistent with getProgramListCount, which reports no lists to point at.
  info.programListId = abi::kNoProgramListId;
  return abi::kResultOk;
}

// The interface still demands the program methods below, so they answer with a refusal if a host
// calls them regardless of this count.
int32_t Vst3Plugin::getProgramListCount() noexcept { return 0; }

abi::tresult Vst3Plugin::getProgramListInfo(int32_t list_index, abi::ProgramListInfo&) noexcept {
  return no_program_list("getProgramListInfo", list_index);
}

abi::tresult Vst3Plugin::getProgramName(abi::ProgramListID list_id, int32_t, abi::String128) noexcept {
  return no_program_list("getProgramName", list_id);
}

abi::tresult Vst3Plugin::getProgramInfo(abi::ProgramListID list_id, int32_t, const abi::char8*,
                                        abi::String128) noexcept {
  return no_program_list("getProgramInfo", list_id);
}

// A yes-or-no question, so "no" is a proper answer and is not logged as a misuse.
abi::tresult Vst3Plugin::hasProgramPitchNames(abi::ProgramListID, int32_t) noexcept { return abi::kResultFalse; }

abi::tresult Vst3Plugin::getProgramPitchName(abi::ProgramListID list_id, int32_t, int16_t, abi::String128) noexcept {
  return no_program_list("getProgramPitchName", list_id);
}

abi::UnitID Vst3Plugin::getSelectedUnit() noexcept { return abi::kRootUnitId; }

abi::tresult Vst3Plugin::selectUnit(abi::UnitID unit_id) noexcept {
  // Root is what getSelectedUnit constantly reports, so accepting any other id would make the two
  // calls disagree. Selecting root needs no work.
  if (unit_id == abi::kRootUnitId) return abi::kResultOk;
  log::writef(log::Level::Warn, kLog, "selectUnit: no unit %d", unit_id);
  return abi::kInvalidArgument;
}

abi::tresult Vst3Plugin::getUnitByBus(abi::MediaType type, abi::BusDirection dir, int32_t bus_index, int32_t,
                                      abi::UnitID& unit_id) noexcept {
  // Relies on is_bus to judge type, direction and index together. The channel is not looked at: a
  // bus belongs to the root unit as a whole, and unit_id is written only for an existing bus.
  if (!is_bus(type, dir, bus_index)) {
    log::writef(log::Level::Warn, kLog, "getUnitByBus: no bus (type %d, direction %d, index %d)", type, dir, bus_index);
    return abi::kInvalidArgument;
  }
  unit_id = abi::kRootUnitId;
  return abi::kResultOk;
}

abi::tresult Vst3Plugin::setUnitProgramData(int32_t, int32_t, abi::IBStream*) noexcept {
  return abi::kNotImplemented;
}

// Holds for every bus and channel, so neither argument is checked.
int32_t Vst3Plugin::getNoteExpressionCount(int32_t, int16_t) noexcept { return 0; }

abi::tresult Vst3Plugin::getNoteExpressionInfo(int32_t, int16_t, int32_t index, abi::NoteExpressionTypeInfo&) noexcept {
  return no_note_expression("getNoteExpressionInfo", index);
}

abi::tresult Vst3Plugin::getNoteExpressionStringByValue(int32_t, int16_t, abi::NoteExpressionTypeID id,
                                                        abi::NoteExpressionValue, abi::String128) noexcept {
  // The cast matches the helper's %d format; an id of 4294967295 shows up in the log as -1.
  return no_note_expression("getNoteExpressionStringByValue", static_cast<int32_t>(id));
}

abi::tresult Vst3Plugin::getNoteExpressionValueByString(int32_t, int16_t, abi::NoteExpressionTypeID id,
                                                        const abi::char16*, abi::NoteExpressionValue&) noexcept {
  return no_note_expression("getNoteExpressionValueByString", static_cast<int32_t>(id));
}

}  // namespace framework::vst3

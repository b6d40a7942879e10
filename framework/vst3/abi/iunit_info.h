/*
 * Declares how a host reads the unit tree and any program lists. It fetches each UnitInfo by
 * index, then rebuilds the tree by matching parentUnitId to the id of another unit; a parameter
 * joins a unit through ParameterInfo's unitId.
 */
#pragma once
#include "framework/vst3/abi/ibstream.h"

namespace framework::vst3::abi {

inline constexpr UnitID kNoParentUnitId = -1;
inline constexpr ProgramListID kNoProgramListId = -1;

// The root has id 0 and parent -1, and a unit directly below it has parent 0. The fields add up to
// 4 + 4 + 256 + 4 = 268 bytes.
struct UnitInfo {
  UnitID id;
  UnitID parentUnitId;
  String128 name;
  ProgramListID programListId;
};
static_assert(sizeof(UnitInfo) == 268);

struct ProgramListInfo {
  ProgramListID id;
  String128 name;
  int32_t programCount;
};

// The tree of units that groups parameters, and program lists (none here).
class IUnitInfo : public FUnknown {
 public:
  static constexpr Uid iid = make_uid(0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1);
  virtual int32_t getUnitCount() noexcept = 0;
  virtual tresult getUnitInfo(int32_t unit_index, UnitInfo& info) noexcept = 0;
  // A count of 0 leaves no valid list index or list id for the program calls below.
  virtual int32_t getProgramListCount() noexcept = 0;
  virtual tresult getProgramListInfo(int32_t list_index, ProgramListInfo& info) noexcept = 0;
  virtual tresult getProgramName(ProgramListID list_id, int32_t program_index, String128 name) noexcept = 0;
  virtual tresult getProgramInfo(ProgramListID list_id, int32_t program_index, const char8* attribute_id,
                                 String128 attribute_value) noexcept = 0;
  virtual tresult hasProgramPitchNames(ProgramListID list_id, int32_t program_index) noexcept = 0;
  virtual tresult getProgramPitchName(ProgramListID list_id, int32_t program_index, int16_t midi_pitch,
                                      String128 name) noexcept = 0;
  virtual UnitID getSelectedUnit() noexcept = 0;
  virtual tresult selectUnit(UnitID unit_id) noexcept = 0;
  virtual tresult getUnitByBus(MediaType type, BusDirection dir, int32_t bus_index, int32_t channel,
                               UnitID& unit_id) noexcept = 0;
  // The first argument can carry either kind of id because UnitID and ProgramListID are both
  // int32_t.
  virtual tresult setUnitProgramData(int32_t list_or_unit_id, int32_t program_index, IBStream* data) noexcept = 0;

 protected:
  ~IUnitInfo() = default;
};

}  // namespace framework::vst3::abi

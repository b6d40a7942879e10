#pragma once
#include "framework/vst3/abi/funknown.h"

namespace framework::vst3::abi {

// Controller numbers beyond the 128 MIDI controllers that a host maps too.
inline constexpr CtrlNumber kAfterTouch = 128;
inline constexpr CtrlNumber kPitchBend = 129;

// Lets the host turn MIDI controllers into changes of the parameters the plug-in names.
class IMidiMapping : public FUnknown {
 public:
  static constexpr Uid iid = make_uid(0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5);
  virtual tresult getMidiControllerAssignment(int32_t bus_index, int16_t channel, CtrlNumber midi_controller_number,
                                              ParamID& id) noexcept = 0;

 protected:
  ~IMidiMapping() = default;
};

}  // namespace framework::vst3::abi

/*
 * Declares what a host asks of a component around processing. The host counts the buses for a
 * media type and direction, reads a BusInfo for an index below that count, activates buses and the
 * component, and passes state through an IBStream.
 */
#pragma once
#include "framework/vst3/abi/ibstream.h"
#include "framework/vst3/abi/iplugin_base.h"

namespace framework::vst3::abi {

// Three 32-bit fields, a 256-byte UTF-16 name and two more 32-bit fields make 276 bytes without
// padding.
struct BusInfo {
  enum BusType : int32_t { kMain = 0, kAux = 1 };
  enum BusFlags : uint32_t { kDefaultActive = 1 << 0 };
  MediaType mediaType;
  BusDirection direction;
  int32_t channelCount;
  String128 name;
  int32_t busType;
  uint32_t flags;
};
static_assert(sizeof(BusInfo) == 276);

struct RoutingInfo {
  MediaType mediaType;
  int32_t busIndex;
  int32_t channel;
};

// The processing side of a plug-in as the host sees it before audio runs: buses, activation, state.
class IComponent : public IPluginBase {
 public:
  static constexpr Uid iid = make_uid(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);
  // The array parameter decays to a char pointer, so the callee writes 16 bytes into the caller's
  // buffer, and sizeof on it would give the pointer's size.
  virtual tresult getControllerClassId(TUID class_id) noexcept = 0;
  virtual tresult setIoMode(IoMode mode) noexcept = 0;
  virtual int32_t getBusCount(MediaType type, BusDirection dir) noexcept = 0;
  virtual tresult getBusInfo(MediaType type, BusDirection dir, int32_t index, BusInfo& bus) noexcept = 0;
  virtual tresult getRoutingInfo(RoutingInfo& in_info, RoutingInfo& out_info) noexcept = 0;
  virtual tresult activateBus(MediaType type, BusDirection dir, int32_t index, TBool state) noexcept = 0;
  virtual tresult setActive(TBool state) noexcept = 0;
  virtual tresult setState(IBStream* state) noexcept = 0;
  virtual tresult getState(IBStream* state) noexcept = 0;

 protected:
  ~IComponent() = default;
};

}  // namespace framework::vst3::abi

/*
 * Declares how a host lists a plug-in's parameters and converts their values. It walks the indices
 * below getParameterCount to learn each ParamID, and the value calls then take that id instead of
 * the index. Values cross this interface normalized to 0 to 1, and the two conversion calls
 * translate to and from the plain range.
 */
#pragma once
#include <cstddef>

#include "framework/vst3/abi/ibstream.h"
#include "framework/vst3/abi/icomponent_handler.h"
#include "framework/vst3/abi/iplugin_base.h"

namespace framework::vst3::abi {

struct ParameterInfo {
  // These bits are part of the binary interface, so the gaps between them must stay; renumbering
  // would make the host read a different property.
  enum ParameterFlags : int32_t {
    kNoFlags = 0,
    kCanAutomate = 1 << 0,
    kIsReadOnly = 1 << 1,
    kIsList = 1 << 3,
    kIsHidden = 1 << 4,
    kIsBypass = 1 << 16,
  };
  ParamID id;
  String128 title;
  String128 shortTitle;
  String128 units;
  // Zero means a continuous parameter; otherwise it is the number of states minus one, so 3
  // describes four states.
  int32_t stepCount;
  ParamValue defaultNormalizedValue;
  UnitID unitId;
  int32_t flags;
};
static_assert(sizeof(ParameterInfo) == 792);
static_assert(offsetof(ParameterInfo, defaultNormalizedValue) == 776);

inline constexpr UnitID kRootUnitId = 0;

class IPlugView;  // the editor's view, framework/vst3/abi/iplug_view.h

// The parameter side of a plug-in: the parameter list, value texts and the controller state.
class IEditController : public IPluginBase {
 public:
  static constexpr Uid iid = make_uid(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);
  virtual tresult setComponentState(IBStream* state) noexcept = 0;
  virtual tresult setState(IBStream* state) noexcept = 0;
  virtual tresult getState(IBStream* state) noexcept = 0;
  virtual int32_t getParameterCount() noexcept = 0;
  virtual tresult getParameterInfo(int32_t param_index, ParameterInfo& info) noexcept = 0;
  // No length is passed: the text and its terminator must fit in 128 UTF-16 units, which leaves
  // 127 for characters.
  virtual tresult getParamStringByValue(ParamID id, ParamValue value_normalized, String128 string) noexcept = 0;
  virtual tresult getParamValueByString(ParamID id, char16* string, ParamValue& value_normalized) noexcept = 0;
  virtual ParamValue normalizedParamToPlain(ParamID id, ParamValue value_normalized) noexcept = 0;
  virtual ParamValue plainParamToNormalized(ParamID id, ParamValue plain_value) noexcept = 0;
  virtual ParamValue getParamNormalized(ParamID id) noexcept = 0;
  virtual tresult setParamNormalized(ParamID id, ParamValue value) noexcept = 0;
  virtual tresult setComponentHandler(IComponentHandler* handler) noexcept = 0;
  virtual IPlugView* createView(FIDString name) noexcept = 0;

 protected:
  ~IEditController() = default;
};

}  // namespace framework::vst3::abi

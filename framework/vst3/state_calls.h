#pragma once
#include "framework/vst3/abi/icomponent.h"
#include "framework/vst3/abi/iedit_controller.h"

namespace framework::vst3 {

// IComponent and IEditController both declare setState and getState with one signature, so an
// object that is both would get one function for the two. These shims give each side its own.
class ComponentStateCalls : public abi::IComponent {
 public:
  abi::tresult setState(abi::IBStream* state) noexcept final { return set_component_state(state); }
  abi::tresult getState(abi::IBStream* state) noexcept final { return get_component_state(state); }
  virtual abi::tresult set_component_state(abi::IBStream* state) noexcept = 0;
  virtual abi::tresult get_component_state(abi::IBStream* state) noexcept = 0;

 protected:
  ~ComponentStateCalls() = default;
};

class ControllerStateCalls : public abi::IEditController {
 public:
  abi::tresult setState(abi::IBStream* state) noexcept final { return set_controller_state(state); }
  abi::tresult getState(abi::IBStream* state) noexcept final { return get_controller_state(state); }
  virtual abi::tresult set_controller_state(abi::IBStream* state) noexcept = 0;
  virtual abi::tresult get_controller_state(abi::IBStream* state) noexcept = 0;

 protected:
  ~ControllerStateCalls() = default;
};

}  // namespace framework::vst3

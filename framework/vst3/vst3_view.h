#pragma once
#include <memory>
#include <optional>

#include "framework/editor/editor_session.h"
#include "framework/vst3/abi/iplug_view.h"
#include "framework/vst3/abi/irun_loop.h"
#include "framework/vst3/edit_delivery.h"
#include "framework/vst3/ref_count.h"

namespace framework::vst3 {

class Vst3Plugin;

// The editor's view: an X11 window embedded in the host's, sized in physical pixels (the logical
// size times the content scale). Gesture steps reach the host's component handler on its UI
// thread through the frame's run loop. Reference-counted; holds a reference to its plug-in.
// Host UI thread.
class Vst3View final : public abi::IPlugView, public abi::IPlugViewContentScaleSupport {
 public:
  // Null (logged) when the view cannot be made.
  static Vst3View* create(Vst3Plugin& plugin, std::shared_ptr<EditorObject> editor);

  abi::tresult queryInterface(const abi::TUID interface_id, void** obj) noexcept override;
  uint32_t addRef() noexcept override { return refs_.add(); }
  uint32_t release() noexcept override;

  abi::tresult isPlatformTypeSupported(abi::FIDString type) noexcept override;
  abi::tresult attached(void* parent, abi::FIDString type) noexcept override;
  abi::tresult removed() noexcept override;
  abi::tresult onWheel(float distance) noexcept override;
  abi::tresult onKeyDown(abi::char16 key, int16_t key_code, int16_t modifiers) noexcept override;
  abi::tresult onKeyUp(abi::char16 key, int16_t key_code, int16_t modifiers) noexcept override;
  abi::tresult getSize(abi::ViewRect* size) noexcept override;
  abi::tresult onSize(abi::ViewRect* new_size) noexcept override;
  abi::tresult onFocus(abi::TBool state) noexcept override;
  abi::tresult setFrame(abi::IPlugFrame* frame) noexcept override;
  abi::tresult canResize() noexcept override;
  abi::tresult checkSizeConstraint(abi::ViewRect* rect) noexcept override;

  abi::tresult setContentScaleFactor(float factor) noexcept override;

 private:
  Vst3View(Vst3Plugin& plugin, EditDelivery* delivery, std::shared_ptr<EditorObject> editor);
  ~Vst3View();
  abi::tresult hand_key(bool pressed, abi::char16 key, int16_t key_code, int16_t modifiers);
  // The frame's run loop, with one reference held; null when the host offers none.
  abi::IRunLoop* run_loop() const;
  void close();

  Vst3Plugin& plugin_;
  EditDelivery* delivery_;  // one reference held
  EditorSession session_;
  abi::IPlugFrame* frame_ = nullptr;  // one reference held while set
  abi::IRunLoop* run_loop_ = nullptr;  // while attached; one reference held
  RefCount refs_;
};

}  // namespace framework::vst3

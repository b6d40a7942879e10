/*
 * Opens a VST3 plug-in's own editor inside a window the caller supplies and drives it from the
 * host's side. Loading creates one plug-in instance per gesture log, all from the same module. In
 * each editor the controller reports edits to a component handler, which passes them to the log,
 * while the view reaches the host through the frame, whose loop runs in serve. An editor's view
 * lives from open to close; resizing, scaling and keys need it attached. Sizes travel both ways,
 * as the view may alter what it is asked for.
 */
#include "tools/plugin-host/vst3/hosted_editor.h"

#include "framework/vst3/abi/iplug_view.h"
#include "tools/plugin-host/vst3/host_frame.h"
#include "tools/plugin-host/vst3/instance.h"
#include "tools/plugin-host/vst3/module.h"
#include "tools/plugin-host/vst3/parameters.h"
#include "framework/vst3/text.h"

namespace plugin_host {
namespace {

// The switch has no default, so a compiler can warn when a new Kind has no word; the "?" answers
// only a value outside the enum.
const char* step_name(ComponentHandler::Edit::Kind kind) {
  switch (kind) {
    case ComponentHandler::Edit::Kind::Begin: return "begin";
    case ComponentHandler::Edit::Kind::Perform: return "value";
    case ComponentHandler::Edit::Kind::End: return "end";
  }
  return "?";
}

// A host whose component handler logs every edit and forwards none to the processor, and whose
// frame is the UI thread's run loop.
class Vst3HostedEditor final : public HostedEditor {
 public:
  Vst3HostedEditor(std::shared_ptr<Vst3Module> module, std::unique_ptr<Vst3Instance> instance, GestureLog& log)
      : module_(std::move(module)), instance_(std::move(instance)), log_(log) {
    // Set before the controller gets the handler, so an edit made during that call is logged too.
    // The lambda holds `this`, so the editor must stay at one address.
    handler_.on_edit = [this](const ComponentHandler::Edit& edit) {
      // Begin and End carry no value, so the log gets null for them. The pointer leads into the
      // handler's record of edits, which may move when the next edit is added.
      log_.gesture(step_name(edit.kind), edit.id, edit.kind == ComponentHandler::Edit::Kind::Perform ? &edit.value : nullptr);
    };
    instance_->controller().setComponentHandler(&handler_);
    parameters_ = vst3_parameters(instance_->component(), instance_->controller());
  }
  // handler_ and frame_ are declared after instance_ and so are destroyed before it. The view and
  // the controller must let go of them here, while they still exist.
  ~Vst3HostedEditor() override {
    close();
    instance_->controller().setComponentHandler(nullptr);
  }

  bool activate(double sample_rate, uint32_t block_frames, std::string& error) override {
    active_ = instance_->activate(sample_rate, static_cast<int32_t>(block_frames));
    if (!active_) error = "the plug-in refused to activate";
    return active_;
  }
  void deactivate() override {
    // Reaches the instance only after an activation that succeeded, so a second call does nothing.
    if (active_) instance_->deactivate();
    active_ = false;
  }
  void process(uint32_t frames, std::span<float* const> outputs) override {
    instance_->process(frames, nullptr, nullptr, std::nullopt, outputs);
  }
  void stop_processing() override {}

  bool open(const EditorPlacement& placement, uint32_t& width, uint32_t& height, std::string& scale_error,
            std::string& error) override {
    view_ = instance_->controller().createView("editor");
    if (view_ == nullptr) {
      error = "the plug-in offers no editor view";
      return false;
    }
    // The frame is set before attaching, so the view can already register descriptors and timers
    // or ask for a size while it attaches.
    view_->setFrame(&frame_);
    // A view that takes no scale is sized at 1.0. That does not fail the open: the reason goes to
    // scale_error and not to error.
    const float scale = set_content_scale(placement.scale, scale_error) ? placement.scale : 1.0f;
    vst3::ViewRect rect{.left = 0, .top = 0, .right = static_cast<int32_t>(physical_pixels(placement.width, scale)),
                        .bottom = static_cast<int32_t>(physical_pixels(placement.height, scale))};
    // Without a size from the caller the view's own size replaces the one computed from the
    // placement. Either way the view may then adjust it before it is told the result.
    if (!placement.size_given) view_->getSize(&rect);
    view_->checkSizeConstraint(&rect);
    view_->onSize(&rect);
    if (view_->attached(reinterpret_cast<void*>(static_cast<uintptr_t>(placement.parent)),
                        vst3::kPlatformTypeX11EmbedWindowID) != vst3::kResultOk) {
      // attached_ is still false here, so close releases the view without calling removed on it.
      close();
      error = "attached failed";
      return false;
    }
    // Asked again because the view may have settled on another size while attaching; the caller
    // gets the size it really has.
    view_->getSize(&rect);
    width = static_cast<uint32_t>(rect.width());
    height = static_cast<uint32_t>(rect.height());
    attached_ = true;
    return true;
  }

  // Width and height go in as the wish and come out as the result: if 1000 by 700 is asked and the
  // view holds to 1000 by 600, the caller gets 1000 by 600. With no attached view they stay as
  // they were.
  void resize(uint32_t& width, uint32_t& height) override {
    if (!attached_) return;
    vst3::ViewRect rect{.left = 0, .top = 0, .right = static_cast<int32_t>(width), .bottom = static_cast<int32_t>(height)};
    view_->checkSizeConstraint(&rect);
    view_->onSize(&rect);
    view_->getSize(&rect);
    width = static_cast<uint32_t>(rect.width());
    height = static_cast<uint32_t>(rect.height());
  }

  // The view asks the frame for its new size through resizeView.
  bool set_scale(float scale, uint32_t& width, uint32_t& height, std::string& error) override {
    if (!attached_) {
      error = "no editor is open";
      return false;
    }
    // The size is read after the scale is taken, so it includes a resize the view made during that
    // call.
    return set_content_scale(scale, error) && get_size(width, height, error);
  }

  // A VST3 view is shown by attaching it and hidden by removing it; it has no calls of its own.
  bool set_visible(bool, std::string& error) override {
    error = "a VST3 view cannot be shown or hidden";
    return false;
  }

  std::optional<bool> hand_key(int16_t virtual_key, char16_t character, std::string& error) override {
    if (!attached_) {
      error = "no editor is open";
      return std::nullopt;
    }
    // Press and release are both sent, whatever the press returned, so the view is not left with a
    // key held down. The 0 means no modifier keys.
    const bool down = view_->onKeyDown(character, virtual_key, 0) == vst3::kResultTrue;
    const bool up = view_->onKeyUp(character, virtual_key, 0) == vst3::kResultTrue;
    // True means the view took both halves and false that it took neither, leaving the key to the
    // host. A split answer fits neither and is an error.
    if (down != up) {
      error = down ? "the view took the press but not the release" : "the view took the release but not the press";
      return std::nullopt;
    }
    return down;
  }

  void close() override {
    // Makes a repeated close harmless, as when the destructor follows an explicit one.
    if (view_ == nullptr) return;
    // removed pairs with a successful attached only. It comes before the frame is cleared, so the
    // view can still unregister its descriptors and timers, and the release comes last.
    if (attached_) view_->removed();
    attached_ = false;
    view_->setFrame(nullptr);
    view_->release();
    view_ = nullptr;
  }

  void serve(std::chrono::milliseconds timeout) override { frame_.run_once(timeout); }

  bool get_size(uint32_t& width, uint32_t& height, std::string& error) override {
    vst3::ViewRect rect{};
    if (!attached_ || view_->getSize(&rect) != vst3::kResultOk) {
      error = attached_ ? "getSize failed" : "no editor is open";
      return false;
    }
    width = static_cast<uint32_t>(rect.width());
    height = static_cast<uint32_t>(rect.height());
    return true;
  }

  // Through the controller, as a host does for automation it plays back on its UI thread.
  bool set_parameter(uint32_t id, double plain, std::string& error) override {
    vst3::IEditController& controller = instance_->controller();
    // VST3 controllers take values from 0 to 1, so the plug-in's own mapping converts the plain
    // value first. Nothing here passes the change to the processor.
    if (controller.setParamNormalized(id, controller.plainParamToNormalized(id, plain)) != vst3::kResultOk) {
      error = "the controller refused the value";
      return false;
    }
    return true;
  }

  std::vector<ListedParameterValue> values() override {
    std::vector<ListedParameterValue> result;
    vst3::IEditController& controller = instance_->controller();
    for (int32_t i = 0; i < controller.getParameterCount(); ++i) {
      vst3::ParameterInfo info{};
      // A parameter the controller will not describe is left out, so the list can be shorter than
      // the count.
      if (controller.getParameterInfo(i, info) != vst3::kResultOk) continue;
      result.push_back({info.id, framework::vst3::utf8_text(info.title, 128),
                        controller.normalizedParamToPlain(info.id, controller.getParamNormalized(info.id))});
    }
    return result;
  }

  // Read once in the constructor, whereas values() asks the controller anew each time.
  const std::vector<ParameterDescription>& parameters() const override { return parameters_; }

 private:
  // Tells the view its scale; false, with `error` set, when it has no content scale or refuses it.
  bool set_content_scale(float scale, std::string& error) {
    void* obj = nullptr;
    if (view_->queryInterface(vst3::IPlugViewContentScaleSupport::iid.data(), &obj) != vst3::kResultOk) {
      error = "the view has no content scale";
      return false;
    }
    auto* scaling = static_cast<vst3::IPlugViewContentScaleSupport*>(obj);
    const bool taken = scaling->setContentScaleFactor(scale) == vst3::kResultTrue;
    // A successful queryInterface hands over a reference, which is given back whether or not the
    // scale was taken.
    scaling->release();
    if (!taken) error = "setContentScaleFactor refused";
    return taken;
  }

  std::shared_ptr<Vst3Module> module_;  // outlives the instance; shared by every instance
  std::unique_ptr<Vst3Instance> instance_;
  // Held by reference, so the log must outlive the editor.
  GestureLog& log_;
  ComponentHandler handler_;
  HostFrame frame_;
  vst3::IPlugView* view_ = nullptr;
  std::vector<ParameterDescription> parameters_;
  bool active_ = false;
  bool attached_ = false;
};

}  // namespace

// Editor i writes to logs[i], so the pointers must not be null and the logs must outlive the
// editors. It is all or nothing: if one instance fails, the editors already made are destroyed and
// the result is empty, with the reason in `error`.
std::vector<std::unique_ptr<HostedEditor>> load_vst3_hosted_editors(const std::string& path,
                                                                    const std::vector<GestureLog*>& logs,
                                                                    std::string& error) {
  const std::shared_ptr<Vst3Module> module = Vst3Module::load(path, error);
  if (module == nullptr) return {};
  vst3::PClassInfo first{};
  // Only the factory's first class is considered, and each instance is made from its id.
  if (module->factory().countClasses() < 1 || module->factory().getClassInfo(0, &first) != vst3::kResultOk) {
    error = path + ": the factory offers no class";
    return {};
  }
  std::vector<std::unique_ptr<HostedEditor>> editors;
  for (GestureLog* log : logs) {
    std::unique_ptr<Vst3Instance> instance = Vst3Instance::create(*module, first.cid, error);
    if (instance == nullptr) return {};
    // Each editor shares ownership of the module, which keeps the plug-in's code loaded until the
    // last editor is gone.
    editors.push_back(std::make_unique<Vst3HostedEditor>(module, std::move(instance), *log));
  }
  return editors;
}

}  // namespace plugin_host

/*
 * Embeds the product's editor in a host window on X11 and carries its edits back to the host. The
 * host must call setFrame before attached, because the run loop comes from the frame. attached
 * registers delivery_ with that loop and then opens session_ in the parent window; close undoes
 * both and delivers what is left. Sizes go between the host's rectangles and the session, with
 * negative lengths read as 0. The view holds counted references to the plug-in, the delivery
 * object, the frame and the run loop, and gives each back.
 */
#include "framework/vst3/vst3_view.h"

#include <cstring>
#include <string>

#include "framework/logging/logger.h"
#include "framework/vst3/vst3_plugin.h"

namespace framework::vst3 {
namespace {

constexpr const char* kLog = "vst3";

// Compares the text and not the pointer, and tests for null first because strcmp requires real
// strings.
bool is_x11(abi::FIDString type) { return type != nullptr && std::strcmp(type, abi::kPlatformTypeX11EmbedWindowID) == 0; }

abi::ViewRect rect_of(LogicalSize size) {
  // With the origin at 0, the right and bottom edges equal the size: 800 by 600 gives right 800
  // and bottom 600.
  return {.left = 0, .top = 0, .right = static_cast<int32_t>(size.width), .bottom = static_cast<int32_t>(size.height)};
}

// An inverted rectangle has a negative length, and a bare cast would turn -1 into 4294967295.
uint32_t side(int32_t length) { return length > 0 ? static_cast<uint32_t>(length) : 0; }

}  // namespace

Vst3View* Vst3View::create(Vst3Plugin& plugin, std::shared_ptr<EditorObject> editor) {
  // The lambda fetches the handler anew at each use, since the host may replace it while the view
  // is alive.
  EditDelivery* delivery = EditDelivery::create(plugin.parameters(), [&plugin] { return plugin.component_handler(); });
  if (delivery == nullptr) return nullptr;
  try {
    return new Vst3View(plugin, delivery, std::move(editor));
  } catch (...) {
    // A view whose constructor threw gets no destructor call, so the delivery reference has to be
    // returned here.
    delivery->release();
    log::error(kLog, "createView: building the view failed");
    return nullptr;
  }
}

Vst3View::Vst3View(Vst3Plugin& plugin, EditDelivery* delivery, std::shared_ptr<EditorObject> editor)
    : plugin_(plugin), delivery_(delivery), session_(std::move(editor), delivery->context()) {
  // Runs once the members are built, so a session that fails to construct leaves no extra
  // reference on the plug-in.
  plugin_.addRef();
}

Vst3View::~Vst3View() {
  // Comes first because closing still delivers edits, which needs delivery_ and the plug-in's
  // handler and parameters. The plug-in is released last for the same reason.
  close();
  if (frame_ != nullptr) frame_->release();
  delivery_->release();
  plugin_.release();
}

abi::tresult Vst3View::queryInterface(const abi::TUID interface_id, void** obj) noexcept {
  if (obj == nullptr || interface_id == nullptr) return abi::kInvalidArgument;
  const auto is = [interface_id](const abi::Uid& iid) { return abi::same_uid(interface_id, iid); };
  // The cast to a named base matters: the two interfaces may lie at different addresses within the
  // object, and void* loses the type. FUnknown is answered through IPlugView, so it yields the
  // same pointer each time.
  if (is(abi::FUnknown::iid) || is(abi::IPlugView::iid)) {
    *obj = static_cast<abi::IPlugView*>(this);
  } else if (is(abi::IPlugViewContentScaleSupport::iid)) {
    *obj = static_cast<abi::IPlugViewContentScaleSupport*>(this);
  } else {
    *obj = nullptr;
    return abi::kNoInterface;
  }
  addRef();
  return abi::kResultOk;
}

uint32_t Vst3View::release() noexcept {
  // The count is kept in a local because no member may be read after delete this.
  const uint32_t left = refs_.drop();
  if (left == 0) delete this;
  return left;
}

abi::tresult Vst3View::isPlatformTypeSupported(abi::FIDString type) noexcept {
  return is_x11(type) ? abi::kResultTrue : abi::kResultFalse;
}

// The loop comes back with a reference that the caller must release; attached either stores it in
// run_loop_ or releases it when registration is refused. Null means no frame or no such interface.
abi::IRunLoop* Vst3View::run_loop() const {
  void* obj = nullptr;
  if (frame_ == nullptr || frame_->queryInterface(abi::IRunLoop::iid.data(), &obj) != abi::kResultOk) return nullptr;
  return static_cast<abi::IRunLoop*>(obj);
}

abi::tresult Vst3View::attached(void* parent, abi::FIDString type) noexcept {
  if (!is_x11(type) || parent == nullptr) {
    log::warn(kLog, "attached: not an X11 window");
    return abi::kResultFalse;
  }
  if (session_.is_open()) {
    log::warn(kLog, "attached: already attached");
    return abi::kResultFalse;
  }
  abi::IRunLoop* loop = run_loop();
  if (loop == nullptr) {
    log::warn(kLog, "attached: the host's frame offers no run loop");
    return abi::kResultFalse;
  }
  // Registered before the window opens, so the loop is already watching the descriptor when the
  // first edits arrive.
  if (loop->registerEventHandler(delivery_, delivery_->fd()) != abi::kResultOk) {
    log::warn(kLog, "attached: the host's run loop refused the editor's handler");
    loop->release();
    return abi::kResultFalse;
  }
  // Stored before open is tried, so that close can unregister the handler if opening fails.
  run_loop_ = loop;
  std::string reason;
  try {
    // On X11 the window id is the pointer's value itself, so it is converted and not dereferenced.
    // A false return and an exception both leave their text in reason and end in the cleanup
    // below.
    if (session_.open({.parent = reinterpret_cast<uintptr_t>(parent)}, reason)) return abi::kResultOk;
  } catch (const std::exception& e) {
    reason = e.what();
  }
  log::writef(log::Level::Warn, kLog, "attached: %s", reason.c_str());
  close();
  return abi::kResultFalse;
}

// The window thread is joined before the handler leaves the run loop; what it queued last (the
// ends of open gestures) goes to the host from here, on the UI thread.
void Vst3View::close() {
  session_.close();
  // close runs again in the destructor after removed; the null run_loop_ makes that second pass
  // skip the unregistering.
  if (run_loop_ != nullptr) {
    run_loop_->unregisterEventHandler(delivery_);
    run_loop_->release();
    run_loop_ = nullptr;
  }
  delivery_->deliver();
}

abi::tresult Vst3View::removed() noexcept {
  close();
  return abi::kResultOk;
}

abi::tresult Vst3View::onWheel(float) noexcept { return abi::kResultFalse; }

abi::tresult Vst3View::hand_key(bool pressed, abi::char16 key, int16_t key_code, int16_t modifiers) {
  const EditorKeyEvent event{.pressed = pressed, .character = key, .virtual_key = key_code, .modifiers = modifiers};
  // kResultTrue tells the host that the editor used the key; kResultFalse leaves it free for the
  // host's own shortcuts.
  return session_.hand_key(event) ? abi::kResultTrue : abi::kResultFalse;
}

abi::tresult Vst3View::onKeyDown(abi::char16 key, int16_t key_code, int16_t modifiers) noexcept {
  return hand_key(true, key, key_code, modifiers);
}

abi::tresult Vst3View::onKeyUp(abi::char16 key, int16_t key_code, int16_t modifiers) noexcept {
  return hand_key(false, key, key_code, modifiers);
}

abi::tresult Vst3View::getSize(abi::ViewRect* size) noexcept {
  if (size == nullptr) return abi::kInvalidArgument;
  *size = rect_of(session_.physical_size());
  return abi::kResultOk;
}

abi::tresult Vst3View::onSize(abi::ViewRect* new_size) noexcept {
  if (new_size == nullptr) return abi::kInvalidArgument;
  // Only width and height count; the rectangle's position is ignored.
  session_.set_physical_size(side(new_size->width()), side(new_size->height()));
  return abi::kResultOk;
}

abi::tresult Vst3View::onFocus(abi::TBool) noexcept { return abi::kResultOk; }

abi::tresult Vst3View::setFrame(abi::IPlugFrame* frame) noexcept {
  // The new frame is referenced before the old one is released because both may be the same
  // object, whose last reference could otherwise go. Clearing the frame does not disturb
  // run_loop_, which has its own reference.
  if (frame != nullptr) frame->addRef();
  if (frame_ != nullptr) frame_->release();
  frame_ = frame;
  return abi::kResultOk;
}

abi::tresult Vst3View::canResize() noexcept { return abi::kResultTrue; }

abi::tresult Vst3View::checkSizeConstraint(abi::ViewRect* rect) noexcept {
  if (rect == nullptr) return abi::kInvalidArgument;
  const LogicalSize size = session_.adjust(side(rect->width()), side(rect->height()));
  // The top left corner stays and the far edges move: with left 10 and right 810, an adjusted
  // width of 780 gives right 790.
  rect->right = rect->left + static_cast<int32_t>(size.width);
  rect->bottom = rect->top + static_cast<int32_t>(size.height);
  return abi::kResultTrue;
}

// The physical size follows the scale: the host learns it through resizeView and answers
// with onSize.
abi::tresult Vst3View::setContentScaleFactor(float factor) noexcept {
  if (!session_.set_scale(factor)) return abi::kResultFalse;
  // The host is told only while a window is open and a frame exists; otherwise it gets the size by
  // asking getSize.
  if (frame_ != nullptr && session_.is_open()) {
    abi::ViewRect rect = rect_of(session_.physical_size());
    frame_->resizeView(this, &rect);
  }
  return abi::kResultTrue;
}

}  // namespace framework::vst3

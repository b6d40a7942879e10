/*
 * Runs the life of one embedded X11 editor and carries its parameter gestures to the host. create
 * only checks that a window could open; set_parent opens it in the host's window, and destroy
 * closes it and allows a new create. Gestures take another path: the context collects them and may
 * ask the host for a flush, and send_gestures later writes them to an output event list.
 */
#include "framework/clap/gui_editor.h"

#include <cstring>
#include <string>

#include "framework/logging/logger.h"

namespace framework::clap {
namespace {

constexpr const char* kTarget = "clap";

bool push_gesture(const clap_output_events& out, const GestureEvent& event) {
  if (event.kind == GestureEvent::Kind::Value) {
    // The -1 fields are wildcards: the value holds for the whole parameter, not for one note,
    // port, channel or key.
    const clap_event_param_value value{
        .header = {.size = sizeof(clap_event_param_value), .time = 0, .space_id = CLAP_CORE_EVENT_SPACE_ID,
                   .type = CLAP_EVENT_PARAM_VALUE, .flags = 0},
        .param_id = event.param_id, .cookie = nullptr, .note_id = -1, .port_index = -1, .channel = -1, .key = -1,
        .value = event.plain};
    return out.try_push(&out, &value.header);
  }
  const uint16_t type =
      event.kind == GestureEvent::Kind::Begin ? CLAP_EVENT_PARAM_GESTURE_BEGIN : CLAP_EVENT_PARAM_GESTURE_END;
  const clap_event_param_gesture gesture{
      .header = {.size = sizeof(clap_event_param_gesture), .time = 0, .space_id = CLAP_CORE_EVENT_SPACE_ID,
                 .type = type, .flags = 0},
      .param_id = event.param_id};
  return out.try_push(&out, &gesture.header);
}

}  // namespace

// session_ receives context_, so context_ must be declared before it in the class, as members are
// built in that order. The callback captures this, so the object must not change its address.
GuiEditor::GuiEditor(const clap_host* host, const clap_host_params* host_params, ParameterServices& parameters,
                     std::shared_ptr<EditorObject> editor)
    : host_(host),
      host_params_(host_params),
      context_(parameters, HostApi::Clap, [this] { ask_for_flush(); }),
      session_(std::move(editor), context_) {}

bool GuiEditor::supports(const char* api, bool is_floating) {
  // The text is compared, not the pointer, since the host passes its own copy of the name.
  return api != nullptr && std::strcmp(api, CLAP_WINDOW_API_X11) == 0 && !is_floating;
}

// Any thread but audio: the host flushes soon when it is not processing anyway.
void GuiEditor::ask_for_flush() const {
  // No request is made while processing; the steps wait for send_gestures. Relaxed order is enough
  // because no other data is read on the strength of this flag.
  if (processing_.load(std::memory_order_relaxed)) return;
  if (host_params_ != nullptr && host_params_->request_flush != nullptr) host_params_->request_flush(host_);
}

bool GuiEditor::create(const char* api, bool is_floating) {
  if (!supports(api, is_floating)) {
    log::writef(log::Level::Warn, kTarget, "gui.create: refused %s %s window", is_floating ? "floating" : "embedded",
                api != nullptr ? api : "(null)");
    return false;
  }
  if (created_) {
    log::warn(kTarget, "gui.create: already created");
    return false;
  }
  std::string reason;
  if (!session_.can_open(reason)) {
    log::writef(log::Level::Warn, kTarget, "gui.create: %s", reason.c_str());
    return false;
  }
  // Set only after every check has passed, so a refused create can be tried again.
  created_ = true;
  return true;
}

void GuiEditor::destroy() {
  session_.close();
  // Without this reset the next create would be refused as a repeat.
  created_ = false;
}

void GuiEditor::get_size(uint32_t& width, uint32_t& height) const {
  // Despite its type name, the value holds physical pixels here, as X11 hosts expect.
  const LogicalSize size = session_.physical_size();
  width = size.width;
  height = size.height;
}

void GuiEditor::adjust_size(uint32_t& width, uint32_t& height) const {
  const LogicalSize size = session_.adjust(width, height);
  width = size.width;
  height = size.height;
}

// Only a size adjust_size keeps: a host that skipped it learns so, and the editor keeps its size.
bool GuiEditor::set_size(uint32_t width, uint32_t height) {
  // If adjust turned 801x600 into 800x600, a request for 801x600 would be refused and one for
  // 800x600 taken.
  if (session_.adjust(width, height) != LogicalSize{width, height}) {
    log::writef(log::Level::Warn, kTarget, "gui.set_size: the editor takes no size of %ux%u; adjust_size gives one",
                width, height);
    return false;
  }
  session_.set_physical_size(width, height);
  return true;
}

bool GuiEditor::set_parent(const clap_window& window) {
  // The api check comes before window.x11 is read, because that member is valid only for an "x11"
  // window.
  if (!created_ || !supports(window.api, false)) {
    log::warn(kTarget, created_ ? "gui.set_parent: not an x11 window" : "gui.set_parent: not created");
    return false;
  }
  std::string reason;
  if (session_.open({.parent = window.x11}, reason)) return true;
  log::writef(log::Level::Warn, kTarget, "gui.set_parent: %s", reason.c_str());
  return false;
}

bool GuiEditor::show() {
  // The wish is passed on even when no window is open yet; the result then is false.
  session_.set_visible(true);
  return session_.is_open();
}

bool GuiEditor::hide() {
  session_.set_visible(false);
  return session_.is_open();
}

void GuiEditor::send_gestures(const clap_output_events* out) noexcept {
  // Without a list to write to, the steps wait for the next call that has one.
  if (out == nullptr || out->try_push == nullptr) return;
  // Each step becomes one event at time 0, the start of the list's block.
  context_.drain([out](const GestureEvent& event) { push_gesture(*out, event); });
}

}  // namespace framework::clap

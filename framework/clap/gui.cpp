/*
 * Adapts the C function table of the gui extension to the instance's GuiEditor. Most calls go
 * through editor_of, which finds the wrapper behind the plug-in pointer and yields null when there
 * is no editor; the call then fails or does nothing. The functions check the host's pointers, turn
 * them into references and leave window state and its rules to the editor. They are noexcept,
 * since no exception may cross into the host.
 */
#include "framework/clap/gui.h"

#include <cassert>

#include "framework/clap/plugin_wrapper.h"
#include "framework/logging/logger.h"

namespace framework::clap {
namespace {

constexpr const char* kTarget = "clap";

// The instance's editor for a main-thread call, or null (logged) when it has none.
GuiEditor* editor_of(const clap_plugin* plugin, const char* call) {
  // The call name travels along so that a log line can tell which host call went wrong.
  const PluginWrapper* wrapper = PluginWrapper::from(plugin, call);
  if (wrapper == nullptr) return nullptr;
  // Checked in debug builds only; with NDEBUG defined a call from a wrong thread goes on.
  assert(wrapper->threads().is_main_thread());
  if (wrapper->editor() == nullptr) log::writef(log::Level::Warn, kTarget, "%s: no editor", call);
  return wrapper->editor();
}

// Answered without looking at the instance, so the reply is the same whether or not an editor
// exists.
bool gui_is_api_supported(const clap_plugin*, const char* api, bool is_floating) noexcept {
  return GuiEditor::supports(api, is_floating);
}

bool gui_get_preferred_api(const clap_plugin*, const char** api, bool* is_floating) noexcept {
  // Both results are written or neither, so a refused call leaves the host's variables untouched.
  if (api == nullptr || is_floating == nullptr) return false;
  *api = CLAP_WINDOW_API_X11;
  *is_floating = false;
  return true;
}

bool gui_create(const clap_plugin* plugin, const char* api, bool is_floating) noexcept {
  GuiEditor* editor = editor_of(plugin, "gui.create");
  return editor != nullptr && editor->create(api, is_floating);
}

void gui_destroy(const clap_plugin* plugin) noexcept {
  if (GuiEditor* editor = editor_of(plugin, "gui.destroy")) editor->destroy();
}

bool gui_set_scale(const clap_plugin* plugin, double scale) noexcept {
  GuiEditor* editor = editor_of(plugin, "gui.set_scale");
  return editor != nullptr && editor->set_scale(scale);
}

bool gui_get_size(const clap_plugin* plugin, uint32_t* width, uint32_t* height) noexcept {
  GuiEditor* editor = editor_of(plugin, "gui.get_size");
  // The editor takes references, so null must be ruled out before the dereference below.
  if (editor == nullptr || width == nullptr || height == nullptr) return false;
  editor->get_size(*width, *height);
  return true;
}

// Every editor can be resized, so finding one is the whole answer.
bool gui_can_resize(const clap_plugin* plugin) noexcept { return editor_of(plugin, "gui.can_resize") != nullptr; }

bool gui_get_resize_hints(const clap_plugin* plugin, clap_gui_resize_hints* hints) noexcept {
  // The ratio fields are zero because no ratio is kept; both directions are free, and adjust_size
  // settles which sizes are taken.
  if (editor_of(plugin, "gui.get_resize_hints") == nullptr || hints == nullptr) return false;
  *hints = clap_gui_resize_hints{.can_resize_horizontally = true, .can_resize_vertically = true,
                                 .preserve_aspect_ratio = false, .aspect_ratio_width = 0, .aspect_ratio_height = 0};
  return true;
}

// Works in place: the host puts in the size it would like and reads back one the editor takes. It
// should pass that result to set_size, which refuses a size that adjusting would change.
bool gui_adjust_size(const clap_plugin* plugin, uint32_t* width, uint32_t* height) noexcept {
  GuiEditor* editor = editor_of(plugin, "gui.adjust_size");
  if (editor == nullptr || width == nullptr || height == nullptr) return false;
  editor->adjust_size(*width, *height);
  return true;
}

bool gui_set_size(const clap_plugin* plugin, uint32_t width, uint32_t height) noexcept {
  GuiEditor* editor = editor_of(plugin, "gui.set_size");
  return editor != nullptr && editor->set_size(width, height);
}

bool gui_set_parent(const clap_plugin* plugin, const clap_window* window) noexcept {
  // The window is passed by reference, so null stops here; its api text is checked by the editor.
  GuiEditor* editor = editor_of(plugin, "gui.set_parent");
  return editor != nullptr && window != nullptr && editor->set_parent(*window);
}

// Only embedded windows are offered: there is never a floating one to keep above the host's.
bool gui_set_transient(const clap_plugin*, const clap_window*) noexcept { return false; }
// An embedded window has no title bar of its own, so the text is dropped.
void gui_suggest_title(const clap_plugin*, const char*) noexcept {}

bool gui_show(const clap_plugin* plugin) noexcept {
  GuiEditor* editor = editor_of(plugin, "gui.show");
  return editor != nullptr && editor->show();
}

bool gui_hide(const clap_plugin* plugin) noexcept {
  GuiEditor* editor = editor_of(plugin, "gui.hide");
  return editor != nullptr && editor->hide();
}

}  // namespace

// All slots are filled, even those that refuse or do nothing, so a host can call any of them
// without a null check. Designated initializers must follow the member order of clap_plugin_gui.
const clap_plugin_gui kGui{.is_api_supported = gui_is_api_supported,
                           .get_preferred_api = gui_get_preferred_api,
                           .create = gui_create,
                           .destroy = gui_destroy,
                           .set_scale = gui_set_scale,
                           .get_size = gui_get_size,
                           .can_resize = gui_can_resize,
                           .get_resize_hints = gui_get_resize_hints,
                           .adjust_size = gui_adjust_size,
                           .set_size = gui_set_size,
                           .set_parent = gui_set_parent,
                           .set_transient = gui_set_transient,
                           .suggest_title = gui_suggest_title,
                           .show = gui_show,
                           .hide = gui_hide};

}  // namespace framework::clap

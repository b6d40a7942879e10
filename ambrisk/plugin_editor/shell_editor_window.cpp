/*
 * Carries the host's calls to a shell window that runs on another thread. Resizing and showing go
 * to the X server over the control connection, each followed by a wait for the server; scale and
 * keys are posted to the window instead. Server requests are skipped once the window is gone or
 * the connection is unhealthy, while keys need only an open window and the gate's consent.
 */
#include "ambrisk/plugin_editor/shell_editor_window.h"

#include <cmath>
#include <cstdlib>

#include "ambrisk/plugin_editor/host_key_event.h"
#include "framework/logging/logger.h"

namespace ambrisk {

ShellEditorWindow::ShellEditorWindow(std::unique_ptr<ambrisk::EditorWindow> window, std::unique_ptr<XConnection> control,
                                     bool log_frame_check)
    : window_(std::move(window)), control_(std::move(control)), log_frame_check_(log_frame_check) {}

ShellEditorWindow::~ShellEditorWindow() {
  if (!log_frame_check_) return;
  // Closing joins the window thread, so the counts read below are final. Without the log, the
  // window's own destructor does the closing.
  window_->close();
  const FrameCounts& counts = window_->counts();
  framework::log::writef(framework::log::Level::Info, "editor",
                         "frame check: %llu frames drawn, %llu tiles, %llu checked, %llu pixels differed",
                         static_cast<unsigned long long>(counts.rasterised.load()),
                         static_cast<unsigned long long>(counts.tiles.load()),
                         static_cast<unsigned long long>(counts.checked.load()),
                         static_cast<unsigned long long>(counts.differing_pixels.load()));
}

void ShellEditorWindow::resize(const framework::EditorWindowSize& size) {
  if (!window_->is_open() || !control_->healthy()) return;
  // Logical size to physical pixels: 900 by 580 at scale 1.5 gives 1350 by 870. X reads the values
  // in the order of the mask bits, so width must come before height.
  const uint32_t values[2] = {static_cast<uint32_t>(std::lround(size.width * size.scale)),
                              static_cast<uint32_t>(std::lround(size.height * size.scale))};
  const framework::XcbLibrary& xcb = control_->xcb();
  xcb.configure_window(control_->connection(), window_->window_id(), XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  wait_until_done();
  window_->set_scale(size.scale);
}

void ShellEditorWindow::set_visible(bool visible) {
  if (!window_->is_open() || !control_->healthy()) return;
  const framework::XcbLibrary& xcb = control_->xcb();
  // XEmbed protocol version 0; flag 1: mapped.
  const uint32_t xembed_info[] = {0, visible ? 1u : 0u};
  // The XEmbed property uses its own atom as its type and holds two 32-bit words. It is written
  // before the map or unmap request, and one connection's requests are served in order, so it is
  // in place by then.
  const xcb_atom_t info = control_->atoms().xembed_info;
  xcb.change_property(control_->connection(), XCB_PROP_MODE_REPLACE, window_->window_id(), info, info, 32, 2,
                      xembed_info);
  if (visible) {
    xcb.map_window(control_->connection(), window_->window_id());
  } else {
    xcb.unmap_window(control_->connection(), window_->window_id());
  }
  wait_until_done();
}

// A round trip: the server has carried out the resize before the host goes on, so it cannot land
// after the host's later resizes, which come from other connections the server may serve first.
void ShellEditorWindow::wait_until_done() {
  const framework::XcbLibrary& xcb = control_->xcb();
  // The focus itself is of no interest; only the wait for the reply matters. The caller owns the
  // reply and must free it, and a null one after an error is fine for free.
  std::free(xcb.get_input_focus_reply(control_->connection(), xcb.get_input_focus(control_->connection()), nullptr));
}

bool ShellEditorWindow::hand_key(const framework::EditorKeyEvent& key) {
  // The open check comes first, so that a closed window's presses are not recorded in the gate as
  // held.
  if (!window_->is_open() || !key_gate_.take(key, window_->key_interest())) return false;
  window_->deliver_key(host_key_event(key));
  return true;
}

}  // namespace ambrisk

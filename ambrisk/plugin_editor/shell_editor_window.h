#pragma once
#include <memory>

#include "ambrisk/plugin_editor/host_key_gate.h"
#include "ambrisk/shell/editor_window.h"
#include "ambrisk/shell/x_connection.h"
#include "framework/editor/editor_window.h"

namespace ambrisk {

// A shell window as the framework's editor window. The host's resizes, and its showing and hiding
// of the window, reach the X window through a connection of the main thread's own; the shell's
// thread then hears of them as it hears of any configure or unmap. A new scale goes to the shell's
// thread once the window has its new physical size, and the program is laid out again at it.
class ShellEditorWindow final : public framework::EditorWindow {
 public:
  // `log_frame_check`: the window checks its frames; say what the check found once it has closed.
  ShellEditorWindow(std::unique_ptr<ambrisk::EditorWindow> window, std::unique_ptr<XConnection> control,
                    bool log_frame_check);
  ~ShellEditorWindow() override;
  ShellEditorWindow(const ShellEditorWindow&) = delete;
  ShellEditorWindow& operator=(const ShellEditorWindow&) = delete;

  void resize(const framework::EditorWindowSize& size) override;
  // Maps or unmaps the window (and says so in its XEmbed info, for embedders that follow it); the
  // program and its state stay.
  void set_visible(bool visible) override;
  // Takes only the keys the editor uses (see HostKeyGate); the host keeps the others.
  bool hand_key(const framework::EditorKeyEvent& key) override;
  bool is_open() const override { return window_->is_open(); }

 private:
  void wait_until_done();

  std::unique_ptr<ambrisk::EditorWindow> window_;
  std::unique_ptr<XConnection> control_;
  HostKeyGate key_gate_;
  bool log_frame_check_;
};

}  // namespace ambrisk

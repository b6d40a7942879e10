#pragma once
#include <memory>

#include "ambrisk/shell/editor_window.h"
#include "ambrisk/shell/x_connection.h"
#include "framework/editor/editor_window.h"

namespace ambrisk {

// A shell window as the framework's editor window. The host's resizes reach the X window through
// a connection of the main thread's own; the shell's thread then hears of the new size as it
// hears of any configure. The window takes the host's physical size, but its program keeps the
// scale it opened with: the shell takes no new scale while open.
class ShellEditorWindow final : public framework::EditorWindow {
 public:
  ShellEditorWindow(std::unique_ptr<ambrisk::EditorWindow> window, std::unique_ptr<XConnection> control);

  void resize(const framework::EditorWindowSize& size) override;
  // An embedded window is shown and hidden with the host's window around it.
  void set_visible(bool) override {}
  bool hand_key(const framework::EditorKeyEvent& key) override;
  bool is_open() const override { return window_->is_open(); }

 private:
  void wait_until_done();

  std::unique_ptr<ambrisk::EditorWindow> window_;
  std::unique_ptr<XConnection> control_;
};

}  // namespace ambrisk

#pragma once
#include <atomic>
#include <functional>
#include <memory>

#include "framework/editor/editor_object.h"
#include "toolkit/text/editor_window_settings.h"
#include "toolkit/font.h"
#include "toolkit/runtime/window_program.h"

namespace ambrisk {

// Builds a product's program on the window thread, talking to its host through `host`.
using HostedProgramFactory =
    std::function<std::unique_ptr<toolkit::WindowProgram>(framework::HostContext& host, const toolkit::TextMeasure&)>;

// The framework's editor made with the window shell: each opening is a fresh shell window, with
// its own thread, embedded in the host's window, and a fresh program. With VORNIKEL_CHECK_FRAMES
// set in the environment, each window checks every frame it draws against the frame rasterised in
// full and logs what it found when it closes (for end-to-end tests).
class ShellEditorObject final : public framework::EditorObject {
 public:
  // `changed` is the flag the audio side raises after every block; may be null.
  ShellEditorObject(std::shared_ptr<framework::EditorSizeState> size, std::shared_ptr<std::atomic<bool>> changed,
                    toolkit::EditorWindowSettings settings, HostedProgramFactory make_program);

  framework::EditorSizeState& size_state() override { return *size_; }
  bool can_open(std::string& reason) override;
  std::unique_ptr<framework::EditorWindow> open(const framework::EditorPlacement& placement,
                                                const framework::EditorWindowSize& size, framework::HostContext& host,
                                                std::string& reason) override;

 private:
  std::shared_ptr<framework::EditorSizeState> size_;
  std::shared_ptr<std::atomic<bool>> changed_;
  toolkit::EditorWindowSettings settings_;
  HostedProgramFactory make_program_;
};

}  // namespace ambrisk

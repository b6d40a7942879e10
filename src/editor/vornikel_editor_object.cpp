/*
 * Wires the editor's parts together for the plug-in shell. The factory lambda runs when a window
 * opens and builds a new runtime around a new VornikelGui, while the handles, size state and
 * clipboard are shared between openings.
 */
#include "src/editor/vornikel_editor_object.h"

#include <utility>

#include "ambrisk/plugin_editor/shell_editor_object.h"
#include "src/editor/editor_application.h"
#include "src/editor/editor_settings.h"
#include "toolkit/runtime/runtime.h"

namespace vornikel {

namespace {

// One static clock serves both the runtime and the services, so deadlines and the current time are
// comparable, and its address outlives every window.
const toolkit::Clock& window_clock() {
  static const toolkit::SteadyClock clock;
  return clock;
}

}  // namespace

std::shared_ptr<framework::EditorObject> make_vornikel_editor_object(EditorHandles handles,
                                                                     std::shared_ptr<framework::EditorSizeState> size,
                                                                     std::shared_ptr<std::atomic<bool>> changed) {
  auto clipboard = std::make_shared<SystemSoundClipboard>();
  // Captures copies, which lets it run again for a later opening. It must be created before the
  // return statement moves size away.
  auto make_program = [handles, size, clipboard](framework::HostContext& host, const toolkit::TextMeasure& measure)
      -> std::unique_ptr<toolkit::WindowProgram> {
    const framework::EditorWindowSize window = host.window_size();
    EditorServices services{&host, &window_clock(), clipboard, size};
    return std::make_unique<toolkit::Runtime<VornikelGui, EditorMessage>>(
        editor_application(handles, std::move(services)), measure, window_clock(),
        toolkit::Size{window.width, window.height});
  };
  return std::make_shared<ambrisk::ShellEditorObject>(std::move(size), std::move(changed), editor_settings(),
                                                      std::move(make_program));
}

}  // namespace vornikel

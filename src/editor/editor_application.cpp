/*
 * Binds the toolkit's four program callbacks to VornikelGui, which holds the editor's state.
 */
#include "src/editor/editor_application.h"

#include <utility>

namespace vornikel {

toolkit::Application<VornikelGui, EditorMessage> editor_application(EditorHandles handles, EditorServices services) {
  return {
      .create = [handles = std::move(handles), services = std::move(services)] {
        // The captures are const here and stay in the lambda, so create can run again with the
        // same handles.
        return VornikelGui::create(handles, services);
      },
      .update = [](VornikelGui& gui, EditorMessage message) { return gui.update(std::move(message)); },
      .view = [](const VornikelGui& gui) { return gui.view(); },
      .subscription = [](const VornikelGui& gui) { return gui.subscription(); },
  };
}

}  // namespace vornikel

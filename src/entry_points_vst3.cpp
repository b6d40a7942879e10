// The library's exported VST3 entry points.
#include "framework/plugin/live_instance.h"
#include "framework/logging/logger.h"
#include "framework/vst3/vst3_factory.h"
#include "src/editor/descriptor_with_editor.h"

#define VORNIKEL_VST3_EXPORT extern "C" __attribute__((visibility("default")))

// Any thread; the host releases the reference it gets.
VORNIKEL_VST3_EXPORT framework::vst3::abi::IPluginFactory* GetPluginFactory() noexcept {
  return framework::vst3::new_factory(vornikel::plugin_descriptor_with_editor());
}

// The library handle is not needed: the instrument loads no files of its own.
VORNIKEL_VST3_EXPORT bool ModuleEntry(void*) noexcept {
  try {
    framework::log::install();
  } catch (...) {
    // Without its handlers the logger still writes to standard error: loading goes on.
  }
  return true;
}

// The host may unload the library after this: the clipboard's thread must be gone by then.
VORNIKEL_VST3_EXPORT bool ModuleExit() noexcept {
  framework::shutdown_library_services();
  return true;
}

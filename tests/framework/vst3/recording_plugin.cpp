/*
 * Supplies the fixed descriptor under which the VST3 adapter tests present a RecordingPlugin,
 * including the function that creates one.
 */
#include "tests/framework/vst3/recording_plugin.h"

#include <memory>

namespace framework::vst3 {

const PluginDescriptor& recording_descriptor() {
  // Built once, on the first call, and kept until the program ends, so callers may hold on to the
  // returned reference.
  static const PluginDescriptor descriptor{
      .id = "com.example.recorder",
      .name = "Recorder",
      .vendor = "Example",
      .version = "1.2.3",
      .description = "records adapter calls",
      .clap_features = {},
      .vst3_class_id = {'r', 'e', 'c', 'o', 'r', 'd', 'i', 'n', 'g', '_', 'p', 'l', 'u', 'g', 'i', 'n'},
      .vst3_category = "Audio Module Class",
      .vst3_subcategories = "Instrument",
      .vst3_sdk_version = "VST 3.6.14",
      .note_input_name = "Notes",
      .output_channels = 2,
      .create = [] { return std::unique_ptr<Plugin>(std::make_unique<RecordingPlugin>()); },
  };
  return descriptor;
}

}  // namespace framework::vst3

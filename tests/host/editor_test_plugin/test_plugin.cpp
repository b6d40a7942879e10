/*
 * Plays the amount parameter as a constant level on each output channel, so a test can read an
 * edit back from the rendered samples. The editor's program is handed the same toggle and amount
 * that the plug-in holds, which is how a click or drag reaches process. The descriptor's create
 * makes a separate TestPlugin per call, so instances share no parameters.
 */
#include "tests/host/editor_test_plugin/test_plugin.h"

#include "ambrisk/plugin_editor/shell_editor_object.h"
#include "tests/host/editor_test_plugin/test_program.h"
#include "toolkit/text/embedded_fonts.h"

namespace editor_test_plugin {

framework::BlockStatus TestPlugin::process(framework::AudioBlock& block, const framework::TransportInfo&,
                                           framework::HostNoteEvents& events) {
  while (!events.empty()) events.pop();
  // Read once, so a block holds a single level: at 0.75 each frame is 0.75, and a later edit shows
  // from the next block.
  const float level = params_.amount.value();
  for (uint32_t c = 0; c < block.channel_count; ++c) {
    for (uint32_t i = 0; i < block.frames; ++i) block.channels[c][i] = level;
  }
  changed_->store(true);
  return framework::BlockStatus::KeepRunning;
}

// The callback captures this, so the plug-in must still exist whenever the editor object builds a
// program.
std::shared_ptr<framework::EditorObject> TestPlugin::editor() {
  toolkit::EditorWindowSettings settings;
  settings.fonts = toolkit::embedded_fonts();
  return std::make_shared<ambrisk::ShellEditorObject>(
      size_, changed_, settings, [this](framework::HostContext& host, const toolkit::TextMeasure&) {
        return std::make_unique<TestProgram>(host, params_.toggle, params_.amount);
      });
}

namespace {

constexpr const char* kFeatures[] = {"instrument", "stereo"};

}  // namespace

const framework::PluginDescriptor& test_plugin_descriptor() {
  static const framework::PluginDescriptor descriptor{
      .id = "org.example.editor-test",
      .name = "Editor Test",
      .vendor = "Example",
      .version = "0.0.1",
      .description = "A button and a drag area for testing the editor adapters",
      .clap_features = kFeatures,
      .vst3_class_id = {'e', 'd', 'i', 't', 'o', 'r', '_', 't', 'e', 's', 't', '_', 'p', 'l', 'u', 'g'},
      .vst3_category = "Audio Module Class",
      .vst3_subcategories = "Instrument",
      .vst3_sdk_version = "VST 3.6.14",
      .note_input_name = "Notes",
      .output_channels = 2,
      .create = [] { return std::unique_ptr<framework::Plugin>(std::make_unique<TestPlugin>()); },
  };
  return descriptor;
}

}  // namespace editor_test_plugin

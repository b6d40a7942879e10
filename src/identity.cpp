/*
 * Supplies the fixed description of the instrument that a host reads, together with the function
 * that creates instances from it.
 */
#include "src/identity.h"

#include "src/vornikel_plugin.h"

namespace vornikel {
namespace {

constexpr const char* kClapFeatures[] = {"instrument", "synthesizer", "stereo"};

// Every call makes a separate instance, which the caller owns.
std::unique_ptr<framework::Plugin> create_plugin() { return std::make_unique<VornikelPlugin>(); }

}  // namespace

const framework::PluginDescriptor& plugin_descriptor() {
  // Built once, on the first call; later calls return the same object, so the reference stays
  // valid until static destruction.
  static const framework::PluginDescriptor descriptor{
      .id = "com.quistrane.vornikel",
      .name = "Vornikel",
      .vendor = "Quistrane",
      .version = "0.1.0",
      .description = "Vornikel \u2014 transistor combo organs, computed, no samples",
      .clap_features = kClapFeatures,
      .vst3_class_id = {'q', 'u', 'i', 's', 't', 'r', 'a', 'n', 'e', '_', 'v', 'o', 'r', 'n', 'i', 'k'},
      .vst3_category = "Audio Module Class",
      .vst3_subcategories = "Instrument|Synth",
      .vst3_sdk_version = "VST 3.6.14",
      .note_input_name = "Note Input",
      .output_channels = 2,
      .create = create_plugin,
  };
  return descriptor;
}

}  // namespace vornikel

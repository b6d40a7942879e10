#pragma once
#include <optional>
#include <stdexcept>
#include <vector>

#include "framework/plugin/plugin.h"
#include "framework/plugin/plugin_descriptor.h"
#include "tests/framework/editor/fake_editor.h"
#include "tests/framework/params/parameter_fixture.h"

namespace framework::vst3 {

// A product stand-in that records what the adapter calls. The adapter owns it; tests reach the
// one created last through `last()`.
class RecordingPlugin final : public Plugin {
 public:
  struct Call {
    uint32_t frames;
    uint32_t channel_count;
    std::optional<double> tempo_bpm;
    std::vector<HostNoteEvent> events;
    float gain;  // the "gain" parameter's value as this call began
  };
  enum class InitializeResult { Accept, Refuse, Throw };

  RecordingPlugin() { last_ = this; }
  ~RecordingPlugin() override {
    if (last_ == this) last_ = nullptr;
  }
  static RecordingPlugin* last() { return last_; }

  bool initialize(float sample_rate) override {
    initialize_rates.push_back(sample_rate);
    if (initialize_result == InitializeResult::Throw) throw std::runtime_error("engine allocation failed");
    return initialize_result == InitializeResult::Accept;
  }
  void reset() override { ++reset_count; }
  ParameterSet& parameters() override { return params; }
  void parameters_changed() override { ++parameter_changes; }
  BlockStatus process(AudioBlock& block, const TransportInfo& transport, HostNoteEvents& events) override {
    Call call{block.frames, block.channel_count, transport.tempo_bpm, {}, params.gain.value()};
    for (; !events.empty(); events.pop()) call.events.push_back(events.front());
    calls.push_back(call);
    return BlockStatus::KeepRunning;
  }

  // With `with_editor` set when it is created, the plug-in offers the fake editor.
  std::shared_ptr<EditorObject> editor() override {
    if (!with_editor) return nullptr;
    fake_editor = std::make_shared<framework::testing::FakeEditorObject>(params);
    return fake_editor;
  }

  static inline bool with_editor = false;
  std::shared_ptr<framework::testing::FakeEditorObject> fake_editor;
  std::vector<float> initialize_rates;
  InitializeResult initialize_result = InitializeResult::Accept;
  int reset_count = 0;
  int parameter_changes = 0;
  std::vector<Call> calls;
  framework::testing::TestParams params;

 private:
  static inline RecordingPlugin* last_ = nullptr;
};

// A descriptor like the product's whose instances are RecordingPlugins.
const PluginDescriptor& recording_descriptor();

}  // namespace framework::vst3

#pragma once
#include <atomic>
#include <memory>

#include "framework/editor/editor_size_state.h"
#include "framework/params/bool_parameter.h"
#include "framework/params/float_parameter.h"
#include "framework/plugin/plugin_descriptor.h"

namespace editor_test_plugin {

// Two parameters for the test editor to change, and a spare one under an id text of Vornikel's:
// its numeric id is Vornikel's too, so only the product check keeps a listing from naming it so.
class TestParams final : public framework::ParameterSet {
 public:
  std::vector<framework::ParameterRow> list_parameters() override {
    return {{"toggle", toggle, ""}, {"amount", amount, ""}, {"fx_delay_mix", spare, ""}};
  }
  framework::PersistedFields save_fields() const override { return {}; }
  void load_fields(const framework::PersistedFields&) override {}

  framework::BoolParameter toggle{"Toggle", false};
  framework::FloatParameter amount{"Amount", 0.0f, {}};
  framework::FloatParameter spare{"Spare", 0.0f, {}};
};

// An instrument that plays its `amount` as a constant level, so rendered audio shows the value
// the audio thread saw; its editor is the test program in a shell window.
class TestPlugin final : public framework::Plugin {
 public:
  framework::ParameterSet& parameters() override { return params_; }
  void parameters_changed() override { changed_->store(true); }
  bool initialize(float) override { return true; }
  void reset() override {}
  framework::BlockStatus process(framework::AudioBlock& block, const framework::TransportInfo& transport,
                                 framework::HostNoteEvents& events) override;
  std::shared_ptr<framework::EditorObject> editor() override;

 private:
  TestParams params_;
  std::shared_ptr<framework::EditorSizeState> size_ = std::make_shared<framework::EditorSizeState>();
  std::shared_ptr<std::atomic<bool>> changed_ = std::make_shared<std::atomic<bool>>(false);
};

const framework::PluginDescriptor& test_plugin_descriptor();

}  // namespace editor_test_plugin

#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "drevolt/effects/chain/fx_chain.h"
#include "drevolt/flag_smoother.h"
#include "drevolt/modulation/modulation_stage.h"
#include "drevolt/osc_buffer/osc_buffer.h"
#include "drevolt/stereo_sample.h"
#include "drevolt/synthesis/busbar/contact_timing.h"
#include "drevolt/synthesis/busbar/organ_engine.h"
#include "drevolt/vector_path.h"
#include "framework/editor/editor_size_state.h"
#include "framework/plugin/plugin.h"
#include "src/controller_state.h"
#include "src/editor_handles.h"
#include "src/key_routing.h"
#include "src/key_slot.h"
#include "src/meter_array.h"
#include "src/note_link.h"
#include "src/organ_keys.h"
#include "src/organ_settings_reader.h"
#include "src/params/vornikel_params.h"

namespace vornikel {

// Opens the editor on the shared handles. The editor is a library of its own (vornikel_editor), so
// builds that never open it (the fuzzers, the audio tests) neither compile nor link it.
using EditorFactory = std::shared_ptr<framework::EditorObject> (*)(EditorHandles handles,
                                                                   std::shared_ptr<framework::EditorSizeState> size,
                                                                   std::shared_ptr<std::atomic<bool>> changed);

// The instrument: one per plug-in instance, driven by the framework's adapters.
// Everything but the shared handles belongs to the thread that runs the Plugin operations.
class VornikelPlugin final : public framework::Plugin {
 public:
  static constexpr float kDefaultSampleRate = 44100.0f;
  static constexpr size_t kModSourceCount = 13;
  static constexpr size_t kModTargetCount = 64;

  // Without a factory the instance has no editor.
  explicit VornikelPlugin(EditorFactory make_editor = nullptr);
  VornikelPlugin(const VornikelPlugin&) = delete;  // the shared handles belong to one instance
  VornikelPlugin& operator=(const VornikelPlugin&) = delete;
  // Main thread. Builds what depends on the rate before it replaces anything, so an exception
  // leaves the previous state. Returns true.
  bool initialize(float sample_rate) override;
  void reset() override;
  framework::BlockStatus process(framework::AudioBlock& block, const framework::TransportInfo& transport,
                                 framework::HostNoteEvents& events) override;
  framework::ParameterSet& parameters() override { return *params_; }
  // Tells the editor to look again, as a rendered block does.
  void parameters_changed() override { meters_changed_->store(true); }
  // Main thread: the editor, opened on the shared handles; each opening builds a fresh one. Null
  // without a factory.
  std::shared_ptr<framework::EditorObject> editor() override;
  // Main thread: the organ's and the chain's vector paths, now and after every later
  // initialize; SSE2 where the processor lacks `path`. An instance starts on the fastest path.
  // Every path renders the same bits: this exists for the checks that compare them.
  void set_vector_path(drevolt::VectorPath path);

  // Shared with the editor, which keeps clones; what they point to may be used from any thread.
  const std::shared_ptr<VornikelParams>& params() const { return params_; }
  const std::shared_ptr<framework::EditorSizeState>& editor_size() const { return editor_size_; }
  const std::shared_ptr<std::atomic<bool>>& meters_changed() const { return meters_changed_; }
  const std::shared_ptr<NoteLink>& note_link() const { return note_link_; }
  const std::shared_ptr<drevolt::OscBuffer>& scope() const { return scope_; }
  const std::shared_ptr<MeterArray>& mod_source_meters() const { return mod_source_meters_; }
  const std::shared_ptr<MeterArray>& mod_target_meters() const { return mod_target_meters_; }

  // The audio side's state, to look at between calls.
  const drevolt::OrganEngine& engine() const { return engine_; }
  const ControllerState& controller() const { return controller_; }
  const KeySlots& key_slots() const { return key_slots_; }
  float sample_rate() const { return sample_rate_; }
  const drevolt::ContactTiming& contact_timing() const { return contact_timing_; }
  uint8_t current_model() const { return current_model_; }
  const drevolt::FlagSmoother& flag_smoother() const { return modulation_.flag_smoother(); }
  const drevolt::FxChain& fx_chain() const { return fx_chain_; }
  const drevolt::ModulationStage& modulation() const { return modulation_; }

 private:
  using StereoSample = drevolt::StereoSample;

  void begin_block();
  void apply_due_events(framework::HostNoteEvents& events, uint32_t sample);
  void play_host_note(PackedNoteEvent event);
  void play_editor_note(PackedNoteEvent event);
  StereoSample render_sample(float tempo_bpm);
  void publish_meters();
  KeyRouting routing();
  RoutingChoice routing_choice() const;

  // In the order of construction.
  EditorFactory make_editor_;
  ControllerState controller_;
  std::shared_ptr<VornikelParams> params_;
  std::shared_ptr<framework::EditorSizeState> editor_size_;
  std::shared_ptr<std::atomic<bool>> meters_changed_;
  std::shared_ptr<NoteLink> note_link_;
  std::shared_ptr<drevolt::OscBuffer> scope_;
  drevolt::OrganEngine engine_{kDefaultSampleRate};
  drevolt::FxChain fx_chain_{kDefaultSampleRate};
  KeySlots key_slots_{};
  drevolt::ContactTiming contact_timing_;
  OrganKeys organ_keys_{engine_, contact_timing_};
  // The pedal-flag smoother, the expression gain and the modulation values of the last rendered
  // sample.
  drevolt::ModulationStage modulation_{kDefaultSampleRate};
  OrganSettingsReader organ_settings_;
  std::shared_ptr<MeterArray> mod_source_meters_;
  std::shared_ptr<MeterArray> mod_target_meters_;
  float sample_rate_ = kDefaultSampleRate;
  drevolt::VectorPath vector_path_ = drevolt::fastest_vector_path();
  uint8_t current_model_ = KeySlot::kContinental;  // the model key routing frees slots for
};

}  // namespace vornikel

/*
 * Runs the organ instrument block by block, from notes and parameters to stereo samples. Each
 * process call first settles the block's parameters, then plays the notes the editor has queued,
 * and then alternates, sample by sample, between applying due host events and rendering. Host and
 * editor notes meet in the same key routing, which works on the key slots, the held flags shared
 * with the editor and the organ keys. A sample passes from the organ through the modulation and
 * the effect chain to the output stage, and the meters are published once after the last one.
 */
#include "src/vornikel_plugin.h"

#include "drevolt/output_stage.h"
#include "src/block_tempo.h"
#include "src/denormals_off.h"
#include "src/engine_settings.h"

namespace vornikel {
namespace {

// The meter arrays are sized by the plugin's own constants, so a changed library count has to stop
// the build here.
static_assert(VornikelPlugin::kModSourceCount == drevolt::kModSourceCount);
static_assert(VornikelPlugin::kModTargetCount == drevolt::kModTargetCount);

// A mono block gets the left sample alone, a block without channels gets nothing, and channels
// past the second are left unwritten.
void write_output(framework::AudioBlock& block, uint32_t sample, float left, float right) {
  if (block.channel_count >= 1) block.channels[0][sample] = left;
  if (block.channel_count >= 2) block.channels[1][sample] = right;
}

}  // namespace

VornikelPlugin::VornikelPlugin(EditorFactory make_editor)
    : make_editor_(make_editor),
      params_(std::make_shared<VornikelParams>()),
      editor_size_(std::make_shared<framework::EditorSizeState>()),
      meters_changed_(std::make_shared<std::atomic<bool>>(true)),
      note_link_(std::make_shared<NoteLink>()),
      scope_(std::make_shared<drevolt::OscBuffer>()),
      mod_source_meters_(std::make_shared<MeterArray>(kModSourceCount)),
      mod_target_meters_(std::make_shared<MeterArray>(kModTargetCount)) {}

std::shared_ptr<framework::EditorObject> VornikelPlugin::editor() {
  if (make_editor_ == nullptr) return nullptr;
  return make_editor_({params_, note_link_, scope_, mod_source_meters_, mod_target_meters_}, editor_size_,
                      meters_changed_);
}

void VornikelPlugin::set_vector_path(drevolt::VectorPath path) {
  vector_path_ = path;
  engine_.set_vector_path(path);
  fx_chain_.set_vector_path(path);
}

bool VornikelPlugin::initialize(float sample_rate) {
  // What depends on the rate is built before anything here changes: an exception while building
  // must leave the previous state for the adapter to keep.
  drevolt::OrganEngine engine(sample_rate);
  drevolt::FxChain fx_chain(sample_rate);
  // The new objects know nothing of an earlier set_vector_path call, so the stored path is applied
  // before they replace the old ones.
  engine.set_vector_path(vector_path_);
  fx_chain.set_vector_path(vector_path_);
  engine_ = std::move(engine);
  fx_chain_ = std::move(fx_chain);
  sample_rate_ = sample_rate;
  modulation_.set_sample_rate(sample_rate);
  // The slots and the held flags describe keys pressed on the replaced engine, so both start empty
  // with the new one.
  key_slots_.fill(KeySlot{});
  for (unsigned note = 0; note < kKeySlotCount; ++note) note_link_->held.clear(static_cast<uint8_t>(note));
  return true;
}

// The releases are followed at once by the engine's reset: the organ is silent from the next
// sample on, while the releases still advance each section's random state.
void VornikelPlugin::reset() {
  free_key_slots(key_slots_, note_link_->held);
  organ_keys_.release_all();
  engine_.reset();
  fx_chain_.reset();
  controller_.clear();
  modulation_.reset();
}

framework::BlockStatus VornikelPlugin::process(framework::AudioBlock& block, const framework::TransportInfo& transport,
                                               framework::HostNoteEvents& events) {
  const DenormalsOff denormals_off;
  begin_block();
  // Editor notes are played without a sample position: they take effect before the first sample,
  // ahead of this block's host events.
  note_link_->queue.drain([this](PackedNoteEvent event) { play_editor_note(event); });
  const float tempo_bpm = block_tempo_bpm(transport);
  for (uint32_t i = 0; i < block.frames; ++i) {
    // Events come before rendering, so a note timed at sample i is already part of sample i.
    apply_due_events(events, i);
    const StereoSample out = render_sample(tempo_bpm);
    write_output(block, i, out.left, out.right);
  }
  publish_meters();
  // Raised after the values are stored, so that an editor reacting to the flag finds this block's
  // meters.
  meters_changed_->store(true);
  return framework::BlockStatus::KeepRunning;
}

void VornikelPlugin::begin_block() {
  // Starts from the defaults in every block; the click amount is then the one value taken from a
  // parameter.
  contact_timing_ = drevolt::ContactTiming{};
  contact_timing_.click_amount = params_->click.value();
  const uint8_t model =
      selected_model(*params_) == drevolt::OrganModel::Compact ? KeySlot::kCompact : KeySlot::kContinental;
  // Held keys belong to the model they were routed for, so a change frees the slots and releases
  // the organ keys before the new model is recorded.
  if (model != current_model_) {
    free_key_slots(key_slots_, note_link_->held);
    organ_keys_.release_all();
    current_model_ = model;
  }
  fx_chain_.apply_params(params_->fx);
  controller_.pedal_holds = params_->pedal_hold.value();
}

// Events timed at or past the block's end stay in the queue: this call does not apply them.
void VornikelPlugin::apply_due_events(framework::HostNoteEvents& events, uint32_t sample) {
  // Comparing with <= also catches an event whose time has already passed. With events at 0, 0 and
  // 5, the first two are applied in order before sample 0 and the third before sample 5.
  while (!events.empty() && events.front().time <= sample) {
    ExpandedNoteEvents expanded = controller_.apply_event(events.front());
    events.pop();
    // One host event can stand for several notes; kNoEvent marks the end of the expansion, and may
    // be the first answer.
    for (PackedNoteEvent note = expanded.next(); note.kind() != PackedNoteEvent::kNoEvent; note = expanded.next()) {
      play_host_note(note);
    }
  }
}

void VornikelPlugin::play_host_note(PackedNoteEvent event) {
  if (event.kind() == PackedNoteEvent::kNoteOn) {
    note_on(routing(), routing_choice(), event.note(), event.velocity());
  } else {
    note_off(routing(), event.note());  // note-off and choke alike
  }
}

// The editor pushes note-ons (kind 0) and note-offs (kind 1); bit 0 of the kind tells them apart.
void VornikelPlugin::play_editor_note(PackedNoteEvent event) {
  if (event.kind() & 1) {
    note_off(routing(), event.note());
  } else {
    note_on(routing(), routing_choice(), event.note(), event.velocity());
  }
}

// The stages of one sample in their fixed order.
VornikelPlugin::StereoSample VornikelPlugin::render_sample(float tempo_bpm) {
  // The settings advance first because the organ reads them for this same sample; the engine is
  // also told whether they stood still.
  const bool organ_moved = organ_settings_.next(*params_, controller_.mod_wheel);
  const float organ = engine_.render_organ(organ_settings_.generator(), organ_settings_.voicing(), !organ_moved);
  const drevolt::ModControllers controllers{.expression = controller_.expression,
                                            .mod_wheel = controller_.mod_wheel,
                                            .pedal_down = controller_.pedal_down,
                                            .pedal_latch = controller_.pedal_latch};
  // Must run before the chain, which reads the effect settings through modulation_.settings() on
  // the next line.
  const float chain_input = modulation_.process(organ, params_->fx, params_->matrix, controllers, tempo_bpm);
  // The organ is mono up to here: both chain inputs get the same sample, so left and right can
  // differ only from the chain on.
  const drevolt::StereoFrame chain = fx_chain_.process(modulation_.settings(), chain_input, chain_input);
  // smoothed_next advances the gain by one step, so this function has to run exactly once per
  // output sample.
  return drevolt::output_stage({chain.left, chain.right}, params_->gain.smoothed_next(), *scope_);
}

void VornikelPlugin::publish_meters() {
  store_meter_values(*mod_source_meters_, modulation_.source_values());
  store_meter_values(*mod_target_meters_, modulation_.target_values());
}

KeyRouting VornikelPlugin::routing() { return {key_slots_, note_link_->held, organ_keys_}; }

RoutingChoice VornikelPlugin::routing_choice() const { return {selected_model(*params_), params_->octave.value()}; }

}  // namespace vornikel

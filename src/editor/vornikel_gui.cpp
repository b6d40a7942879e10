/*
 * Turns messages into parameter changes, notes and editor state, and decides what a tick costs on
 * screen. update dispatches a message to its handler and, when the resulting task rebuilds the
 * view, records the values the new tree will show. audio_tick later compares against that record.
 * Parameter edits from the widgets, the rack and the modulation page share one list of open
 * gestures, and notes from both keyboards go through sounding_notes_. Preset loads pass through a
 * pending state until the parameter reports the new index.
 */
#include "src/editor/vornikel_gui.h"

#include <string>

#include "ambrisk/widgets/param_edits/param_changes.h"
#include "drevolt/presets/factory_preset.h"
#include "src/editor/editor_page.h"
#include "src/editor/editor_size.h"
#include "src/editor/param_change_list.h"
#include "src/editor/preset_browser_view.h"
#include "src/preset_param_changes.h"
#include "toolkit/overloaded.h"

namespace vornikel {

namespace {

using toolkit::Overloaded;

// A page other than the organ page opens the FX page, the one tab that is lit for it.
EditorPage known_page(EditorPage page) { return page == 0 ? 0 : 1; }

// The live modulation offsets the audio side publishes, by ModTarget value.
ambrisk::ModTargetValues target_values_of(std::shared_ptr<MeterArray> values) {
  // The closure shares ownership of the array, so the values stay readable as long as the closure
  // exists. Without an array every target reads 0.
  return [values = std::move(values)](std::size_t target) { return values ? values->get(target) : 0.0f; };
}

}  // namespace

// Later members read handles_ rather than the parameter, which has been moved from by then.
VornikelGui::VornikelGui(EditorHandles handles, EditorServices services)
    : handles_(std::move(handles)),
      services_(std::move(services)),
      sounding_notes_(handles_.note_link),
      page_(known_page(initial_page_from_env())),
      mod_page_(target_values_of(handles_.mod_target_values)) {
  if (host().host_api() == framework::HostApi::Standalone) computer_keyboard_.emplace();
  // The baseline for the first tick; without it, that tick would compare against default values
  // and could rebuild for nothing.
  shown_ = shown_values(*this);
  if (handles_.scope) scope_shown_ = handles_.scope->snapshot();
}

std::pair<VornikelGui, VornikelGui::Task> VornikelGui::create(EditorHandles handles, EditorServices services) {
  return {VornikelGui(std::move(handles), std::move(services)), Task::none()};
}

// Handlers that set no task leave Task::none(), which lets the view rebuild; the tick and the
// browser return tasks of their own.
VornikelGui::Task VornikelGui::update(EditorMessage message) {
  Task task = Task::none();
  std::visit(Overloaded{
                 [&](const ShellMessage& shell) { task = handle(shell); },
                 [&](const ambrisk::ParamEdit& edit) { ambrisk::apply_param_edit(host(), edit, open_gestures_); },
                 [&](const SelectPage& select) { page_ = select.page; },
                 [&](const CopyPreset&) { copy_preset(); },
                 [&](const PastePreset&) { paste_preset(); },
                 [&](const SetModel& model) { set_model(model.model); },
                 [&](const drevolt::PresetBrowserMessage& browser) { task = update_preset_browser(browser); },
                 [&](const ambrisk::FxRackMessage& rack) { handle(rack); },
                 [&](const ambrisk::ModPageMessage& mod) {
                   ambrisk::apply_param_edit(host(), ambrisk::update_mod_page(mod), open_gestures_);
                 },
             },
             message);
  // The runtime builds the view from the values of now.
  if (task.view_effect() == toolkit::ViewEffect::Rebuild) shown_ = shown_values(*this);
  return task;
}

VornikelGui::Task VornikelGui::handle(const ShellMessage& message) {
  Task task = Task::none();
  std::visit(Overloaded{
                 [&](const AudioTick&) { task = audio_tick(); },
                 [&](const TimedTextDue&) { drop_expired_status(); },
                 [&](const WindowResized&) {
                   if (services_.size) store_editor_size(host(), *services_.size);
                 },
                 [&](const KeyboardNoteOn& on) { sounding_notes_.note_on(on.note); },
                 [&](const KeyboardNoteOff& off) { sounding_notes_.note_off(off.note); },
                 [&](const ComputerKey& key) { computer_key(key); },
             },
             message);
  return task;
}

// While a load is pending its index counts as current. If preset 3 is current and a step has just
// asked for 4, a second step starts from 4 even though the parameter may still read 3.
uint8_t VornikelGui::browser_current_preset() const {
  return pending_preset_ != kNoPendingPreset ? pending_preset_ : current_preset_index(params());
}

// The browser names what to load; the load itself is the editor's.
VornikelGui::Task VornikelGui::update_preset_browser(const drevolt::PresetBrowserMessage& message) {
  const drevolt::PresetBrowserOutcome outcome = preset_browser_.update(message, browser_current_preset());
  if (outcome.load != drevolt::no_preset) load_factory_preset(outcome.load);
  return outcome.focus_search ? Task::focus(toolkit::WidgetId{kPresetSearchId}) : Task::none();
}

void VornikelGui::handle(const ambrisk::FxRackMessage& message) {
  // Not const, so that the visitor can move the list of changes out of the outcome.
  ambrisk::RackOutcome outcome = fx_rack_.update(message, params().fx);
  std::visit(Overloaded{
                 [](const ambrisk::rack_outcome::Nothing&) {},
                 [&](const ambrisk::rack_outcome::ApplyEdit& apply) {
                   ambrisk::apply_param_edit(host(), apply.edit, open_gestures_);
                 },
                 [&](ambrisk::rack_outcome::ApplyChanges& apply) { apply_param_changes(host(), std::move(apply.changes)); },
             },
             outcome);
  // The rack's Drop comes at every left-button release, after the widgets' messages of that release:
  // the gestures still open now belong to controls that vanished mid-drag.
  if (std::holds_alternative<ambrisk::rack_message::Drop>(message)) ambrisk::end_open_gestures(host(), open_gestures_);
}

// A failure sets two texts: the short status for 1.5 seconds and a notice with the reason for 4
// seconds.
void VornikelGui::copy_preset() {
  const std::optional<drevolt::TextError> error = services_.clipboard->copy(params());
  if (!error) {
    set_status("Copied", false);
    return;
  }
  set_status("Copy failed", true);
  set_notice("Copy failed: ", error->text);
}

void VornikelGui::paste_preset() {
  const drevolt::TextResult<drevolt::Sound> sound = services_.clipboard->paste();
  // Leaves before any parameter is touched, so a failed paste keeps the current sound.
  if (!sound.ok()) {
    set_status("Paste failed", true);
    set_notice("Paste failed: ", sound.error());
    return;
  }
  apply_param_changes(host(), preset_param_changes(sound.value(), params(), kNoPreset));
  mark_preset_applied(params());
  set_status("Pasted", false);
}

void VornikelGui::set_model(uint8_t model) {
  framework::EnumParameter& parameter = params().model;
  // The change list takes normalized values, so the model number is converted first.
  apply_param_changes(host(), {{parameter, parameter.normalize(static_cast<float>(model))}});
}

// Its notes go through the sounding-note record, so closing the editor ends the keys still held.
void VornikelGui::computer_key(const ComputerKey& key) {
  // The computer keyboard exists only in the standalone host; elsewhere these messages do nothing.
  if (!computer_keyboard_) return;
  switch (key.kind) {
    case ComputerKey::ReleaseAll:
      // Pushing the note-offs through the record also lowers its counts, so the destructor does
      // not send them again.
      for (PackedNoteEvent note_off : computer_keyboard_->release_all()) sounding_notes_.push(note_off);
      return;
    case ComputerKey::Release:
      if (const auto note_off = computer_keyboard_->release(key.character)) sounding_notes_.push(*note_off);
      return;
    case ComputerKey::Press:
      if (const auto note_on = computer_keyboard_->press(key.character)) sounding_notes_.push(*note_on);
      return;
  }
}

void VornikelGui::load_factory_preset(uint8_t index) {
  if (index >= drevolt::FactoryPreset::count) return;
  // The pending index is set before the changes go out, so it already covers the time in which the
  // parameter still names the old preset.
  pending_preset_ = index;
  pending_countdown_ = kPendingPresetTicks;
  apply_param_changes(host(), preset_param_changes(drevolt::FactoryPreset::sound(index), params(), index));
  mark_preset_applied(params());
}

// The order matters: everything the snapshot reads is refreshed first, and tick_view_effect
// compares last. Comparing earlier would show a change one tick late.
VornikelGui::Task VornikelGui::audio_tick() {
  settle_pending_preset();
  drop_expired_status();
  held_note_flags_ = vornikel::held_note_flags(*handles_.note_link);
  is_continental_ = params().model.value() != kCompactModelValue;
  refresh_preset_modified();
  return tick_view_effect();
}

// The mark compares parameter values with the current preset's: it stands while no value moved.
void VornikelGui::refresh_preset_modified() {
  const ParameterCounts counts = parameter_counts(params());
  // Equal counts mean no parameter moved since the last comparison, which saves building the
  // preset's whole change list on a quiet tick.
  if (counts == preset_compared_at_) return;
  preset_compared_at_ = counts;
  const uint8_t current = current_preset_index(params());
  preset_modified_ =
      ambrisk::param_changes_differ(preset_param_changes(drevolt::FactoryPreset::sound(current), params(), current));
}

// Most ticks come from blocks that change nothing on screen (silence, a held chord with the scope
// the only thing moving); those must not cost a rebuild.
VornikelGui::Task VornikelGui::tick_view_effect() {
  // The scope picture is kept apart from ShownValues because a new picture needs a redraw, not a
  // rebuild.
  bool scope_moved = false;
  if (handles_.scope) {
    const auto picture = handles_.scope->snapshot();
    scope_moved = picture != scope_shown_;
    scope_shown_ = picture;
  }
  // Three outcomes, dearest first: a changed snapshot rebuilds, a moved scope or running animation
  // redraws the existing tree, and otherwise the view is kept. shown_ is left alone here, since
  // update renews it after a rebuild.
  if (shown_values(*this) != shown_) return Task::none();
  return scope_moved || shows_animation(*this) ? Task::redraw() : Task::keep_view();
}

void VornikelGui::drop_expired_status() {
  if (status_ && !status_->shown_at(now())) status_.reset();
}

// Checks the deadline again, so a rebuild between expiry and the next tick does not show a stale
// status.
std::optional<StatusMessage> VornikelGui::shown_status() const {
  if (status_ && status_->shown_at(now())) return status_;
  return std::nullopt;
}

// Gives the earlier of the two deadlines. After a failed copy at 0 s it is 1.5 s, then 4 s once
// the status is dropped, then none. An expired status still counts, because the timer is what
// drops it; an expired notice stays stored and must be filtered out, or its past deadline would be
// reported for good.
std::optional<toolkit::TimePoint> VornikelGui::timed_text_deadline() const {
  std::optional<toolkit::TimePoint> deadline;
  if (status_) deadline = status_->deadline;
  if (notice_ && notice_->shown_at(now()) && (!deadline || notice_->deadline < *deadline)) deadline = notice_->deadline;
  return deadline;
}

void VornikelGui::settle_pending_preset() {
  if (pending_preset_ == kNoPendingPreset) return;
  // Ends the wait when the parameter reports the requested index or the countdown has run out, so
  // a load that never arrives cannot hold the pending index. A countdown of 2 lets two ticks pass
  // and gives up on the third.
  if (pending_preset_ == current_preset_index(params()) || pending_countdown_ == 0) pending_preset_ = kNoPendingPreset;
  --pending_countdown_;
}

void VornikelGui::set_status(std::string_view text, bool error) {
  // The status stores only a view of the text, so callers must pass text that outlives it, such as
  // the literals used here.
  status_ = StatusMessage{text, error, now() + kStatusLifetime};
}

void VornikelGui::set_notice(std::string_view prefix, const std::string& error) {
  // The notice owns its string, because the error text it is built from may be gone when the
  // caller returns.
  notice_ = EditorNotice{std::string(prefix) + error, now() + kNoticeLifetime};
}

}  // namespace vornikel

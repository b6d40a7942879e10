#pragma once
// VornikelGui: the editor application. Built when the host opens the editor window and dropped
// when it closes; everything here runs on the window thread. It reads the shared parameters,
// changes them only through host gestures and plays notes through the note queue.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "ambrisk/fx_rack/fx_rack.h"
#include "ambrisk/modulation/mod_page_state.h"
#include "ambrisk/widgets/param_edits/open_gestures.h"
#include "drevolt/presets/preset_browser.h"
#include "drevolt/computer_keyboard/computer_keyboard.h"
#include "framework/editor/editor_size_state.h"
#include "framework/editor/host_context.h"
#include "src/editor/editor_message.h"
#include "src/editor/parameter_counts.h"
#include "src/editor/shown_values.h"
#include "src/editor/sound_clipboard_port.h"
#include "src/editor/sounding_notes.h"
#include "src/editor/timed_texts.h"
#include "src/editor_handles.h"
#include "toolkit/input/clock.h"
#include "toolkit/runtime/element.h"
#include "toolkit/runtime/subscription.h"
#include "toolkit/runtime/task.h"

namespace vornikel {

// What the editor talks to besides the instrument; each outlives the editor state.
struct EditorServices {
  framework::HostContext* host = nullptr;
  const toolkit::Clock* clock = nullptr;
  std::shared_ptr<SoundClipboardPort> clipboard;
  std::shared_ptr<framework::EditorSizeState> size;  // where resizes are remembered; may be null
};

inline constexpr uint8_t kNoPendingPreset = 255;
// Ticks a preset loaded by the editor counts as current before the host reports it.
inline constexpr uint8_t kPendingPresetTicks = 30;

class VornikelGui {
 public:
  using Task = toolkit::Task<EditorMessage>;

  static std::pair<VornikelGui, Task> create(EditorHandles handles, EditorServices services);

  Task update(EditorMessage message);
  toolkit::Element<EditorMessage> view() const;
  toolkit::Subscription<EditorMessage> subscription() const;

  // Loads factory preset `index` (0..50) as the preset browser asks: it counts as current until
  // the host reports it or the 31st tick.
  void load_factory_preset(uint8_t index);

  const EditorHandles& handles() const { return handles_; }
  VornikelParams& params() const { return *handles_.params; }
  framework::HostContext& host() const { return *services_.host; }
  const toolkit::Clock& clock() const { return *services_.clock; }
  toolkit::TimePoint now() const { return services_.clock->now(); }
  EditorPage page() const { return page_; }
  const std::optional<StatusMessage>& status() const { return status_; }
  // The status while its deadline lies ahead: the header's text.
  std::optional<StatusMessage> shown_status() const;
  // The nearest deadline of a timed text still to come (a status not yet removed, a notice still
  // shown), when the editor must look again without waiting for a tick.
  std::optional<toolkit::TimePoint> timed_text_deadline() const;
  const std::optional<EditorNotice>& notice() const { return notice_; }
  const std::array<bool, 128>& held_note_flags() const { return held_note_flags_; }
  bool is_continental() const { return is_continental_; }
  bool preset_modified() const { return preset_modified_; }
  uint8_t pending_preset() const { return pending_preset_; }
  // The FX page is on screen: selected (any page but the organ's), with the browser closed.
  bool fx_page_shown() const { return page_ != kOrganPage && !preset_browser_.open; }
  // The preset the browser takes as current: the one just loaded while the host has not reported
  // it, else the one the Preset parameter names.
  uint8_t browser_current_preset() const;
  const drevolt::PresetBrowser& preset_browser() const { return preset_browser_; }
  std::pair<uint8_t, uint8_t> keyboard_range() const { return keyboard_range_; }
  float keyboard_height() const { return keyboard_height_; }
  const ambrisk::OpenGestures& open_gestures() const { return open_gestures_; }
  const ambrisk::FxRack& fx_rack() const { return fx_rack_; }
  const ambrisk::ModPageState& mod_page() const { return mod_page_; }
  // Present only under the standalone host: inside a plug-in host the letter keys are the host's.
  const std::optional<drevolt::ComputerKeyboard>& computer_keyboard() const { return computer_keyboard_; }

 private:
  VornikelGui(EditorHandles handles, EditorServices services);

  Task handle(const ShellMessage& message);
  Task update_preset_browser(const drevolt::PresetBrowserMessage& message);
  void handle(const ambrisk::FxRackMessage& message);
  void copy_preset();
  void paste_preset();
  void set_model(uint8_t model);
  void computer_key(const ComputerKey& key);
  Task audio_tick();
  void refresh_preset_modified();
  // What the tick must do to the screen, from what it shows now against what it showed.
  Task tick_view_effect();
  void drop_expired_status();
  void settle_pending_preset();
  void set_status(std::string_view text, bool error);
  void set_notice(std::string_view prefix, const std::string& error);

  EditorHandles handles_;
  EditorServices services_;
  SoundingNotes sounding_notes_;
  ambrisk::OpenGestures open_gestures_;
  EditorPage page_;
  std::optional<StatusMessage> status_;
  std::optional<EditorNotice> notice_;
  std::array<bool, 128> held_note_flags_{};
  bool is_continental_ = true;
  bool preset_modified_ = false;
  // The counts preset_modified_ was compared at; none before the first tick.
  std::optional<ParameterCounts> preset_compared_at_;
  uint8_t pending_preset_ = kNoPendingPreset;
  uint8_t pending_countdown_ = 0;
  drevolt::PresetBrowser preset_browser_;
  std::pair<uint8_t, uint8_t> keyboard_range_{36, 96};
  float keyboard_height_ = 48.0f;
  ambrisk::FxRack fx_rack_;
  ambrisk::ModPageState mod_page_;
  std::optional<drevolt::ComputerKeyboard> computer_keyboard_;
  // What the current tree was built from, and the scope's picture of the last tick.
  ShownValues shown_;
  std::array<float, drevolt::OscBuffer::kWindowLength> scope_shown_{};
};

}  // namespace vornikel

#pragma once
// A plug-in with its editor as the gui command hosts it, whatever the standard: activation,
// processing on the host's audio thread, the editor in the host's window on the UI thread, and
// one log line per gesture step received, naming the thread it came on.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "tools/plugin-host/loaded_plugin.h"

namespace plugin_host {

// Names the host's threads in the log and writes the log lines, one at a time. Each instance has
// its own; with several, each one's lines begin with its `label` ("2 ").
class GestureLog {
 public:
  explicit GestureLog(std::string label = "") : ui_(std::this_thread::get_id()), label_(std::move(label)) {}
  // The audio thread, as it starts.
  void audio_thread_started() { audio_.store(std::this_thread::get_id()); }
  bool on_ui_thread() const { return std::this_thread::get_id() == ui_; }
  bool on_audio_thread() const { return std::this_thread::get_id() == audio_.load(); }
  // "[<label>]gesture <step> <id>[ <value>] thread <ui|audio|other>"
  void gesture(const char* step, uint32_t id, const double* value = nullptr) const;
  // One line of this instance's, after its label.
  void say(const std::string& text) const { line(label_ + text); }
  static void line(const std::string& text);

 private:
  std::thread::id ui_;
  std::atomic<std::thread::id> audio_{};
  std::string label_;
};

// A parameter with its name and current plain value, as the gui command lists them.
struct ListedParameterValue {
  uint32_t id;
  std::string name;
  double plain;
};

struct EditorPlacement {
  uint32_t parent = 0;
  uint32_t width = 900;  // logical pixels
  uint32_t height = 580;
  float scale = 1.0f;
  bool size_given = false;  // false: the editor opens at the size the plug-in reports
};

// `logical` pixels at `scale` as whole physical pixels, rounded down; the most a uint32_t holds
// where they are more.
uint32_t physical_pixels(uint32_t logical, float scale);

class HostedEditor {
 public:
  // Closes the editor and deactivates the instance where needed, then destroys it.
  virtual ~HostedEditor() = default;
  // UI thread, before the audio thread starts; false with `error` set.
  virtual bool activate(double sample_rate, uint32_t block_frames, std::string& error) = 0;
  // UI thread, once the audio thread has stopped.
  virtual void deactivate() = 0;
  // Audio thread; the first call starts processing.
  virtual void process(uint32_t frames, std::span<float* const> outputs) = 0;
  // Audio thread, after its last process call.
  virtual void stop_processing() = 0;
  // UI thread: the editor embedded in `placement.parent`; its physical size in the two outs. An
  // editor that refuses the placement's scale opens at the placement's size at scale 1, with
  // `scale_error` saying why. False, with `error` set, when it cannot open.
  virtual bool open(const EditorPlacement& placement, uint32_t& width, uint32_t& height, std::string& scale_error,
                    std::string& error) = 0;
  // UI thread: asks the open editor for a physical size; the size it took in the two outs.
  virtual void resize(uint32_t& width, uint32_t& height) = 0;
  // UI thread: a new scale for the open editor, as a host's does when its window moves to another
  // screen; the physical size the editor then has in the two outs. False, with `error` set, when
  // the editor refuses it or none is open.
  virtual bool set_scale(float scale, uint32_t& width, uint32_t& height, std::string& error) = 0;
  // UI thread: shows or hides the open editor; false, with `error` set, when it cannot.
  virtual bool set_visible(bool visible, std::string& error) = 0;
  // UI thread: a key press and release handed to the open editor by the host, as a VST3 host does
  // with the keys its window receives: the host's virtual key code (0 for none) and the character
  // (0 for none). Whether the editor took it (a key it does not take stays the host's); none, with
  // `error` set, when it cannot be handed or the press and the release were answered differently.
  virtual std::optional<bool> hand_key(int16_t virtual_key, char16_t character, std::string& error) = 0;
  virtual void close() = 0;
  // UI thread: serves what the plug-in left for it (run-loop handlers and timers, flush requests),
  // waiting up to `timeout` for it.
  virtual void serve(std::chrono::milliseconds timeout) = 0;
  virtual std::vector<ListedParameterValue> values() = 0;
  // The parameters as the host lists them, with their ranges, for `set` to check a value against.
  virtual const std::vector<ParameterDescription>& parameters() const = 0;
  // Sets a parameter from the host's side (automation, a preset the host recalls) to a plain
  // value in its own range; false, with `error` set, when the host cannot now.
  virtual bool set_parameter(uint32_t id, double plain, std::string& error) = 0;
  // The open editor's size in physical pixels as the plug-in reports it; false, with `error` set,
  // when no editor is open.
  virtual bool get_size(uint32_t& width, uint32_t& height, std::string& error) = 0;
};

}  // namespace plugin_host

#pragma once
#include <atomic>
#include <memory>

#include "framework/clap/abi/events.h"
#include "framework/clap/abi/gui.h"
#include "framework/clap/abi/params.h"
#include "framework/editor/editor_session.h"
#include "framework/editor/queued_host_context.h"

namespace framework::clap {

// One instance's editor under CLAP: embedded X11 windows only. Its gesture steps go to the host
// as events from the next process call or params flush; while the host is not processing the
// editor asks it for a flush. Main thread, but send_gestures and set_processing.
class GuiEditor {
 public:
  GuiEditor(const clap_host* host, const clap_host_params* host_params, ParameterServices& parameters,
            std::shared_ptr<EditorObject> editor);

  bool create(const char* api, bool is_floating);
  void destroy();
  bool set_scale(double scale) { return session_.set_scale(scale); }
  void get_size(uint32_t& width, uint32_t& height) const;
  void adjust_size(uint32_t& width, uint32_t& height) const;
  bool set_size(uint32_t width, uint32_t height);
  bool set_parent(const clap_window& window);
  bool show();
  bool hide();

  // The audio thread as it starts and stops processing.
  void set_processing(bool processing) { processing_.store(processing, std::memory_order_relaxed); }
  // Process or flush (never both at once): every waiting step as an output event.
  void send_gestures(const clap_output_events* out) noexcept;

  static bool supports(const char* api, bool is_floating);

 private:
  void ask_for_flush() const;

  const clap_host* host_;
  const clap_host_params* host_params_;
  std::atomic<bool> processing_{false};
  QueuedHostContext context_;
  EditorSession session_;
  bool created_ = false;
};

}  // namespace framework::clap

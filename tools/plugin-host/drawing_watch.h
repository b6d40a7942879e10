#pragma once
// Whether the editor embedded in a host window has drawn since it was last asked to, and has stood
// still since, told from the X server's damage reports on the window's tree. The server's own
// background paints are not the editor's drawing: a map paints the mapped window's background in
// the map's request, and any other background paint is followed by an Expose of what it painted.
// UI thread.
#include <chrono>

namespace plugin_host {

class DrawingWatch {
 public:
  using Clock = std::chrono::steady_clock;
  // An editor puts one frame in several pieces, each its own report, close together.
  static constexpr auto kStillTime = std::chrono::milliseconds(50);

  // Drawing that came before now no longer counts.
  void restart() { drawn_ = false; }
  // A window in the tree was mapped over what was drawn there, and the next report is its
  // background: a new window may be mapped before its Expose events can be asked for.
  void window_mapped();
  // Part of a window in the tree was exposed: the server has painted its background over what was
  // drawn there, which the editor is yet to draw again.
  void window_exposed();
  // One rectangle of a damage report at `now`; `more_follow` while the report goes on.
  void damaged(Clock::time_point now, bool more_follow);

  // The editor has drawn since the restart, and no background was painted over it since.
  bool drawn() const { return drawn_; }
  // Drawn, and no damage for kStillTime since.
  bool still(Clock::time_point now) const { return drawn_ && now - last_damage_ >= kStillTime; }

 private:
  bool drawn_ = false;
  bool background_next_ = false;
  Clock::time_point last_damage_{};
};

}  // namespace plugin_host

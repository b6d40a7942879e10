#include "tools/plugin-host/drawing_watch.h"

namespace plugin_host {

void DrawingWatch::window_mapped() {
  drawn_ = false;
  background_next_ = true;
}

void DrawingWatch::window_exposed() {
  drawn_ = false;
  // The map's background, if any, came before its Expose.
  background_next_ = false;
}

void DrawingWatch::damaged(Clock::time_point now, bool more_follow) {
  last_damage_ = now;
  if (background_next_) {
    background_next_ = more_follow;
    return;
  }
  drawn_ = true;
}

}  // namespace plugin_host

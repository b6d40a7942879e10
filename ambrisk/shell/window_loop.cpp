#include "ambrisk/shell/window_loop.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ambrisk {
namespace {

int milliseconds_until(toolkit::TimePoint deadline, toolkit::TimePoint now) {
  if (deadline <= now) return 0;
  // Rounded up, so the loop never wakes just before the deadline and sleeps again for nothing.
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
  return static_cast<int>(std::min<int64_t>(wait.count(), 1000));
}

}  // namespace

std::unique_ptr<WindowLoop> WindowLoop::open(const WindowPlacement& placement, float scale,
                                             toolkit::Size smallest_layout, std::shared_ptr<std::atomic<bool>> changed,
                                             std::unique_ptr<FrameCanvas> canvas, bool check_frames,
                                             std::string& reason) {
  std::unique_ptr<WindowLoop> loop(new WindowLoop);
  loop->changed_ = std::move(changed);
  loop->canvas_ = std::move(canvas);
  loop->frames_ = std::make_unique<FrameKeeper>(*loop->canvas_);
  loop->check_frames_ = check_frames;
  loop->smallest_layout_ = smallest_layout;
  if (!loop->set_up(placement, scale, reason)) return nullptr;
  return loop;
}

bool WindowLoop::set_up(const WindowPlacement& placement, float scale, std::string& reason) {
  x_ = XConnection::open(reason);
  if (!x_) return false;
  keys_ = KeyReader::open(*x_, reason);
  if (!keys_) return false;
  wake_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake_fd_ < 0) {
    reason = "cannot open the editor window: no event descriptor for its thread";
    return false;
  }
  scale_ = scale > 0.0f ? scale : 1.0f;
  width_ = placement.width;
  height_ = placement.height;
  WindowPlacement placed = placement;
  placed.minimum_size = device_extent(smallest_layout_, scale_);
  window_ = std::make_unique<XWindow>(*x_, placed);
  presenter_ = std::make_unique<FramePresenter>(*x_, x_->shm(), window_->id());
  presenter_->set_window_size(width_, height_);
  cursors_ = std::make_unique<CursorSet>(*x_);
  queue_ = std::make_unique<XEventQueue>(*x_);
  input_ = std::make_unique<InputTranslator>(*keys_, *queue_);
  input_->set_scale(scale_);
  input_->set_window_size(width_, height_);
  x_->xcb().flush(x_->connection());
  if (!x_->healthy()) {
    reason = "cannot open the editor window: the X server closed the connection";
    return false;
  }
  return true;
}

WindowLoop::~WindowLoop() {
  if (wake_fd_ >= 0) close(wake_fd_);
}

void WindowLoop::stop() {
  stop_requested_.store(true);
  wake();
}

void WindowLoop::post_key(toolkit::Event key) {
  {
    std::lock_guard lock(posted_mutex_);
    posted_keys_.push_back(std::move(key));
  }
  wake();
}

void WindowLoop::post_scale(float scale) {
  if (!(scale > 0.0f) || !std::isfinite(scale)) return;
  {
    std::lock_guard lock(posted_mutex_);
    posted_scale_ = scale;
  }
  wake();
}

void WindowLoop::wake() {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(wake_fd_, &one, sizeof(one));
}

void WindowLoop::run(const ProgramFactory& make_program) {
  // Named for the logger's fatal-signal reports and for profilers.
  pthread_setname_np(pthread_self(), "editor-window");
  program_ = make_program(canvas_->text_measure());
  lay_out();
  next_poll_ = clock_.now() + display_period;
  while (running_ && !stop_requested_.load()) {
    gather_x_events();
    gather_posted();
    poll_changed_flag();
    if (const auto deadline = program_->next_deadline(); deadline && *deadline <= clock_.now()) {
      batch_.emplace_back(toolkit::TimerTick{});
    }
    dispatch_batch();
    follow_program();
    if (program_->wants_frame() || exposed_) draw_frame();
    if (!x_->healthy()) running_ = false;
    if (running_) wait(program_->next_deadline());
  }
  program_.reset();
  key_interest_.store(0, std::memory_order_relaxed);
  finished_.store(true);
}

void WindowLoop::wait(std::optional<toolkit::TimePoint> deadline) {
  x_readable_ = true;
  if (queue_->has_queued()) return;
  const toolkit::TimePoint wake_at = deadline ? std::min(*deadline, next_poll_) : next_poll_;
  pollfd watched[] = {{x_->xcb().get_file_descriptor(x_->connection()), POLLIN, 0}, {wake_fd_, POLLIN, 0}};
  poll(watched, 2, milliseconds_until(wake_at, clock_.now()));
  x_readable_ = watched[0].revents != 0;
  if ((watched[1].revents & POLLIN) != 0) {
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = read(wake_fd_, &count, sizeof(count));
  }
}

void WindowLoop::gather_x_events() {
  // A wake-up with the socket quiet (the poll period, a posted key) reads only what is in memory.
  if (!x_readable_ && !queue_->has_queued()) return;
  while (XEvent event = queue_->next()) {
    PointerGrab grab = PointerGrab::Keep;
    if (input_->translate(*event, batch_, grab)) {
      const auto& pointer = reinterpret_cast<const xcb_button_press_event_t&>(*event);
      apply_grab(grab, pointer.time);
    } else {
      handle_window_event(*event);
    }
    if (!running_) return;
  }
}

void WindowLoop::handle_window_event(const xcb_generic_event_t& event) {
  switch (event.response_type & 0x7f) {
    case XCB_EXPOSE: exposed_ = true; break;
    case XCB_CONFIGURE_NOTIFY: window_configured(reinterpret_cast<const xcb_configure_notify_event_t&>(event)); break;
    case XCB_MAP_NOTIFY:
      if (reinterpret_cast<const xcb_map_notify_event_t&>(event).window == window_->id()) mapped_ = true;
      break;
    case XCB_UNMAP_NOTIFY: window_unmapped(reinterpret_cast<const xcb_unmap_notify_event_t&>(event).window); break;
    case XCB_DESTROY_NOTIFY:
      if (reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window == window_->id()) {
        window_->mark_destroyed();
        running_ = false;
      }
      break;
    case XCB_CLIENT_MESSAGE: {
      const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
      if (message.type == x_->atoms().wm_protocols && message.data.data32[0] == x_->atoms().wm_delete_window) {
        running_ = false;
      }
      break;
    }
    default: break;
  }
}

void WindowLoop::window_configured(const xcb_configure_notify_event_t& event) {
  if (event.window == window_->parent() && !window_->top_level()) {
    // The host resized its window: the editor fills it. Asked at every configure, even of the
    // size the window last reported: a request of ours for an older size may still be on its way
    // and would otherwise be the last word (the plug-in's main thread resizes the window too, on
    // a connection the server may serve ahead of the host's).
    window_->resize(event.width, event.height);
    return;
  }
  if (event.window != window_->id() || (event.width == width_ && event.height == height_)) return;
  // Events before the resize still belong to the old size.
  dispatch_batch();
  width_ = event.width;
  height_ = event.height;
  input_->set_window_size(width_, height_);
  presenter_->set_window_size(width_, height_);
  lay_out();
}

// Hidden, by itself or with the host's window, the window loses its pointer grab without a
// release: a drag in progress ends here, so no gesture stays open while the window is away. Its
// program and state stay as they are.
void WindowLoop::window_unmapped(xcb_window_t window) {
  if (window == window_->id()) {
    mapped_ = false;
  } else if (window != window_->parent()) {
    return;
  }
  input_->release_buttons(batch_);
}

// The layout is the frame's size, so that the part a smaller window shows is the smallest layout's
// own picture, byte for byte.
void WindowLoop::lay_out() {
  frame_ = frame_extent({width_, height_}, smallest_layout_, scale_);
  program_->resize(layout_size(frame_, scale_), scale_);
}

void WindowLoop::gather_posted() {
  std::optional<float> scale;
  {
    std::lock_guard lock(posted_mutex_);
    for (toolkit::Event& key : posted_keys_) batch_.push_back(std::move(key));
    posted_keys_.clear();
    scale = std::exchange(posted_scale_, std::nullopt);
  }
  if (scale && *scale != scale_) change_scale(*scale);
}

void WindowLoop::change_scale(float scale) {
  // Events before the change were read at the old scale.
  dispatch_batch();
  scale_ = scale;
  input_->set_scale(scale_);
  window_->set_minimum_size(device_extent(smallest_layout_, scale_));
  lay_out();
}

void WindowLoop::poll_changed_flag() {
  const toolkit::TimePoint now = clock_.now();
  if (now < next_poll_) return;
  // A late wake-up polls once, not once per period missed.
  next_poll_ = std::max(next_poll_ + display_period, now);
  if (changed_ && changed_->exchange(false, std::memory_order_acq_rel)) {
    counts_.ticks.fetch_add(1, std::memory_order_relaxed);
    batch_.emplace_back(toolkit::ChangeTick{});
  }
}

void WindowLoop::dispatch_batch() {
  if (batch_.empty()) return;
  program_->dispatch(batch_);
  batch_.clear();
}

void WindowLoop::follow_program() {
  key_interest_.store(program_->key_interest().bits(), std::memory_order_relaxed);
  const bool text_focused = program_->text_input_focused();
  if (text_focused && !keyboard_focus_taken_) window_->take_keyboard_focus();
  if (!text_focused && keyboard_focus_taken_) window_->hand_keyboard_focus_back();
  keyboard_focus_taken_ = text_focused;
  const toolkit::CursorKind cursor = program_->cursor_kind();
  if (cursor != cursor_shown_) {
    window_->set_cursor(cursors_->cursor(static_cast<uint32_t>(cursor)));
    cursor_shown_ = cursor;
  }
  x_->xcb().flush(x_->connection());
}

void WindowLoop::draw_frame() {
  if (window_->destroyed() || !mapped_) return;
  const bool exposed = std::exchange(exposed_, false);
  if (program_->wants_frame()) {
    // The server's word that it read the last frame comes back while this one is recorded and
    // compared; it is waited for only when the pixels are about to be drawn.
    presenter_->ask_when_read();
    frames_->record(*program_);
    const FrameMemory memory = presenter_->frame_memory(frame_.width, frame_.height);
    const toolkit::Damage damage = frames_->compare(memory.kept, scale_, frame_.width, frame_.height);
    presenter_->wait_until_read();
    const toolkit::TileSet drawn = frames_->rasterize(damage, memory.pixels);
    count_frame(drawn);
    // An exposure puts the whole frame below.
    if (!exposed) presenter_->present(drawn.merged());
    if (check_frames_ && !drawn.empty()) {
      counts_.differing_pixels.fetch_add(frames_->differing_pixels(memory.pixels), std::memory_order_relaxed);
      // Counted after the pixels it found, as a frame's totals come after its details.
      counts_.checked.fetch_add(1, std::memory_order_release);
    }
  }
  if (exposed && frames_->has_frame()) {
    presenter_->present_all();
    counts_.exposed.fetch_add(1, std::memory_order_relaxed);
  }
}

// A frame's details are counted before its totals, so that one who sees a total sees its details.
void WindowLoop::count_frame(const toolkit::TileSet& drawn) {
  if (drawn.empty()) {
    counts_.unchanged.fetch_add(1, std::memory_order_relaxed);
  } else {
    counts_.tiles.fetch_add(drawn.count(), std::memory_order_relaxed);
    counts_.rasterised.fetch_add(1, std::memory_order_release);
  }
  counts_.recorded.fetch_add(1, std::memory_order_release);
}

void WindowLoop::apply_grab(PointerGrab grab, xcb_timestamp_t time) {
  if (window_->destroyed()) return;
  if (grab == PointerGrab::Take) {
    const uint16_t events = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                            XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW |
                            XCB_EVENT_MASK_LEAVE_WINDOW;
    // The reply is not awaited: a refused grab leaves the implicit one of the press, which also
    // delivers the moves and the release.
    const xcb_grab_pointer_cookie_t cookie =
        x_->xcb().grab_pointer(x_->connection(), 0, window_->id(), events, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                               XCB_WINDOW_NONE, XCB_CURSOR_NONE, time);
    x_->xcb().discard_reply(x_->connection(), cookie.sequence);
  } else if (grab == PointerGrab::Release) {
    x_->xcb().ungrab_pointer(x_->connection(), time);
  }
}

}  // namespace ambrisk

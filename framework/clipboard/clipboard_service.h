#pragma once
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "framework/clipboard/clipboard.h"
#include "framework/clipboard/selection_reader.h"
#include "framework/clipboard/selection_server.h"
#include "framework/clipboard/x_session.h"

namespace framework {

// The clipboard's thread and its X connection. Callers on any thread queue requests and wait for
// their answers; the thread alone touches the connection, serving our selection and reading
// others' between requests. Created by Clipboard::open, stopped by shutdown_clipboard.
class ClipboardService {
 public:
  // Null with `reason` set when libxcb or the X display is not there.
  static std::shared_ptr<ClipboardService> start(std::string& reason);
  ~ClipboardService();
  ClipboardService(const ClipboardService&) = delete;
  ClipboardService& operator=(const ClipboardService&) = delete;

  // False once the thread has ended: after stop() or when the X connection broke.
  bool running() const { return running_.load(std::memory_order_acquire); }
  ClipboardText set_text(std::string text);
  ClipboardText get_text(std::chrono::milliseconds timeout);
  // Ends the thread and joins it; requests still queued fail. Idempotent; not from the thread.
  void stop();

 private:
  struct Request {
    bool is_read;
    std::string text;                    // to set
    std::chrono::milliseconds timeout;   // to read
    std::promise<ClipboardText> reply;
  };

  explicit ClipboardService(std::unique_ptr<XSession> session, int wake_fd);
  ClipboardText submit(Request request);
  void wake();

  // Service thread only, below.
  void run();
  void take_requests();
  void begin_read(Request& request);
  void dispatch_events();
  void dispatch(const xcb_generic_event_t& event);
  std::optional<xcb_timestamp_t> server_time();
  void wait_for_work();
  void fail_all(const std::string& reason);

  std::unique_ptr<XSession> session_;
  const int wake_fd_;
  SelectionServer server_;
  SelectionReader reader_;
  std::deque<Request> reads_waiting_;  // service thread only: a read waits while one runs

  std::mutex mutex_;
  std::deque<Request> queue_;  // under mutex_
  bool stopping_ = false;      // under mutex_
  std::string end_reason_;     // under mutex_: why the thread ended, once it has
  std::atomic<bool> running_{true};
  std::thread thread_;
};

}  // namespace framework

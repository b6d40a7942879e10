/*
 * Runs the clipboard on one thread that waits on two descriptors, the X connection and an eventfd.
 * A caller's request goes into queue_ under mutex_, the eventfd wakes the thread, and the caller
 * blocks on a future until the promise in its request is fulfilled. The thread hands texts to
 * server_, which answers other programs, and passes reads to reader_ one at a time, feeding both
 * from the X events it dispatches. When the loop ends, fail_all answers whatever is still open, so
 * no caller is left waiting.
 */
#include "framework/clipboard/clipboard_service.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace framework {
namespace {

constexpr const char* stopped_reason = "the clipboard service has stopped";
constexpr const char* connection_lost_reason = "the connection to the X display was lost";

// The time left in the form poll expects: 2.3 ms becomes 3. A deadline already passed gives 0,
// since poll takes a negative number as no limit at all.
int milliseconds_until(std::chrono::steady_clock::time_point deadline) {
  const auto left = deadline - std::chrono::steady_clock::now();
  if (left <= std::chrono::steady_clock::duration::zero()) return 0;
  // Rounded up, so the wake-up never comes before the deadline.
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

}  // namespace

std::shared_ptr<ClipboardService> ClipboardService::start(std::string& reason) {
  std::unique_ptr<XcbLibrary> xcb = XcbLibrary::load(reason);
  if (!xcb) return nullptr;
  std::unique_ptr<XSession> session = XSession::open(std::move(xcb), reason);
  if (!session) return nullptr;
  const int wake_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake_fd < 0) {
    reason = std::string("cannot create the clipboard's wake-up: ") + std::strerror(errno);
    return nullptr;
  }
  std::shared_ptr<ClipboardService> service(new ClipboardService(std::move(session), wake_fd));
  try {
    // The thread gets a plain pointer, so it does not keep the service alive; the destructor joins
    // it before the members go. If the thread cannot start, releasing service closes the session
    // and the eventfd.
    service->thread_ = std::thread([raw = service.get()] { raw->run(); });
  } catch (const std::system_error& failure) {
    reason = std::string("cannot start the clipboard's thread: ") + failure.what();
    return nullptr;
  }
  return service;
}

// Members are built in the order of their declaration, so session_ is already set when server_ and
// reader_ are given *session_.
ClipboardService::ClipboardService(std::unique_ptr<XSession> session, int wake_fd)
    : session_(std::move(session)), wake_fd_(wake_fd), server_(*session_), reader_(*session_) {}

ClipboardService::~ClipboardService() {
  // The thread polls wake_fd_, so it must be joined before the descriptor is closed.
  stop();
  close(wake_fd_);
}

void ClipboardService::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // Without this the thread could sleep in poll with no deadline, and the join would never return.
  // A second stop finds nothing to join and an empty session_.
  wake();
  if (thread_.joinable()) thread_.join();
  // Nothing touches the connection once the thread is gone; closing it gives up the selection.
  session_.reset();
}

ClipboardText ClipboardService::set_text(std::string text) {
  return submit({false, std::move(text), {}, {}});
}

ClipboardText ClipboardService::get_text(std::chrono::milliseconds timeout) {
  return submit({true, {}, timeout, {}});
}

// The future is taken first, because the request and its promise are moved into the queue.
ClipboardText ClipboardService::submit(Request request) {
  std::future<ClipboardText> answer = request.reply.get_future();
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return {{}, stopped_reason};
    // Tested under the lock in which fail_all clears running_ and empties the queue. A request is
    // therefore either queued in time to be failed there or refused here with end_reason_.
    if (!running()) return {{}, end_reason_};
    queue_.push_back(std::move(request));
  }
  wake();
  // The thread answers every request it takes, at the latest when it ends.
  return answer.get();
}

void ClipboardService::wake() {
  const uint64_t one = 1;
  // A full counter already means "wake up", so a failed write loses nothing.
  [[maybe_unused]] const ssize_t written = write(wake_fd_, &one, sizeof(one));
}

void ClipboardService::run() {
  // The name shows in debuggers and in the logger's crash reports.
  pthread_setname_np(pthread_self(), "clipboard");
  const char* end_reason = stopped_reason;
  for (;;) {
    take_requests();
    dispatch_events();
    const auto now = std::chrono::steady_clock::now();
    reader_.expire(now);
    server_.drop_stalled(now);
    // Tested before stopping_, so a lost connection is the reported reason even when a stop was
    // asked for as well.
    if (session_->xcb().connection_has_error(session_->connection()) != 0) {
      end_reason = connection_lost_reason;
      break;
    }
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
    }
    // A read that just ended may let the next waiting one start at once.
    if (!reader_.busy() && !reads_waiting_.empty()) continue;
    // Requests may still sit in xcb's output buffer; unsent, they would bring no answer to wake
    // the poll.
    session_->xcb().flush(session_->connection());
    wait_for_work();
  }
  fail_all(end_reason);
}

// Sets are answered in this pass, before any waiting read starts, so a read queued just ahead of a
// set in the same batch already sees the new text. The queue is swapped out so that callers are
// not held on the mutex during exchanges with the X server.
void ClipboardService::take_requests() {
  std::deque<Request> taken;
  {
    std::lock_guard lock(mutex_);
    taken.swap(queue_);
  }
  for (Request& request : taken) {
    if (request.is_read) {
      reads_waiting_.push_back(std::move(request));
      continue;
    }
    const std::optional<xcb_timestamp_t> time = server_time();
    request.reply.set_value({{}, time ? server_.own(std::move(request.text), *time) : connection_lost_reason});
  }
  // A read that begin_read answers at once leaves the reader idle, and the loop goes on: with no
  // owner, three waiting reads all end in this pass.
  while (!reader_.busy() && !reads_waiting_.empty()) {
    Request request = std::move(reads_waiting_.front());
    reads_waiting_.pop_front();
    begin_read(request);
  }
}

// Either answers the request on the spot or moves its promise into reader_; the request must not
// be used afterwards.
void ClipboardService::begin_read(Request& request) {
  const XcbLibrary& xcb = session_->xcb();
  xcb_connection_t* connection = session_->connection();
  xcb_get_selection_owner_reply_t* reply = xcb.get_selection_owner_reply(
      connection, xcb.get_selection_owner(connection, session_->atoms().clipboard), nullptr);
  if (reply == nullptr) {
    request.reply.set_value({{}, connection_lost_reason});
    return;
  }
  const xcb_window_t owner = reply->owner;
  std::free(reply);
  if (owner == XCB_WINDOW_NONE) {
    request.reply.set_value({});
    return;
  }
  if (owner == session_->window()) {
    // Our own copy needs no trip through the X server.
    const std::string* text = server_.text();
    request.reply.set_value({text != nullptr ? *text : std::string(), {}});
    return;
  }
  const std::optional<xcb_timestamp_t> time = server_time();
  if (!time) {
    request.reply.set_value({{}, connection_lost_reason});
    return;
  }
  reader_.start(std::move(request.reply), *time, request.timeout);
}

void ClipboardService::dispatch_events() {
  const XcbLibrary& xcb = session_->xcb();
  while (xcb_generic_event_t* event = xcb.poll_for_event(session_->connection())) {
    dispatch(*event);
    std::free(event);
  }
}

void ClipboardService::dispatch(const xcb_generic_event_t& event) {
  // The top bit only says the event came through SendEvent.
  switch (event.response_type & 0x7F) {
    case XCB_SELECTION_REQUEST:
      server_.answer(reinterpret_cast<const xcb_selection_request_event_t&>(event));
      break;
    case XCB_SELECTION_CLEAR:
      server_.lose(reinterpret_cast<const xcb_selection_clear_event_t&>(event));
      break;
    case XCB_SELECTION_NOTIFY:
      reader_.selection_notified(reinterpret_cast<const xcb_selection_notify_event_t&>(event));
      break;
    case XCB_PROPERTY_NOTIFY: {
      const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
      // Changes on our window belong to a text we are reading, those on other windows to texts we
      // are sending.
      if (change.window == session_->window()) {
        reader_.property_changed(change);
      } else {
        server_.property_changed(change);
      }
      break;
    }
    default:
      // Errors come here too: a requestor that vanished mid-transfer makes our writes fail.
      break;
  }
}

// Gets a current server timestamp by provoking a property event on our window and waiting for it.
// Gives nothing when the connection fails.
std::optional<xcb_timestamp_t> ClipboardService::server_time() {
  const XcbLibrary& xcb = session_->xcb();
  xcb_connection_t* connection = session_->connection();
  const xcb_atom_t probe = session_->atoms().time_probe;
  // Appending nothing changes nothing, but the server still reports the change with its time.
  xcb.change_property(connection, XCB_PROP_MODE_APPEND, session_->window(), probe, XCB_ATOM_INTEGER, 32, 0, nullptr);
  xcb.flush(connection);
  while (xcb_generic_event_t* event = xcb.wait_for_event(connection)) {
    const auto& change = *reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && change.window == session_->window() &&
        change.atom == probe) {
      const xcb_timestamp_t time = change.time;
      std::free(event);
      return time;
    }
    // Other events that arrive before the probe's must be handled here, as they have left xcb's
    // queue and would be lost.
    dispatch(*event);
    std::free(event);
  }
  return std::nullopt;
}

// Sleeps until an event, a wake-up or the nearer deadline: with a read due in 800 ms and a
// transfer in 300, poll gets about 300. With no deadline it gets -1 and waits without limit.
void ClipboardService::wait_for_work() {
  std::optional<std::chrono::steady_clock::time_point> deadline = reader_.deadline();
  if (const auto transfer_deadline = server_.next_deadline(); transfer_deadline) {
    if (!deadline || *transfer_deadline < *deadline) deadline = transfer_deadline;
  }
  pollfd watched[] = {{session_->xcb().get_file_descriptor(session_->connection()), POLLIN, 0},
                      {wake_fd_, POLLIN, 0}};
  poll(watched, 2, deadline ? milliseconds_until(*deadline) : -1);
  if ((watched[1].revents & POLLIN) != 0) {
    // Reading resets the counter, so three wakes cost one pass. A wake sent before poll began
    // stays in the counter and makes poll return at once.
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = read(wake_fd_, &count, sizeof(count));
  }
}

// Last step of the thread. New requests are shut out under the lock first; then the read in
// progress, the waiting reads and the queued requests get the reason, each promise being fulfilled
// once.
void ClipboardService::fail_all(const std::string& reason) {
  std::deque<Request> queued;
  {
    std::lock_guard lock(mutex_);
    running_.store(false, std::memory_order_release);
    end_reason_ = reason;
    queued.swap(queue_);
  }
  reader_.abandon(reason);
  for (std::deque<Request>* requests : {&reads_waiting_, &queued}) {
    for (Request& request : *requests) request.reply.set_value({{}, reason});
    requests->clear();
  }
}

}  // namespace framework

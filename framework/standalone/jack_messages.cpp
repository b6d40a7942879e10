/*
 * Takes libjack's error and info texts through two callbacks into a single Router, which prints
 * them or, during a probe, queues them with their stream. Ending the probe drops the queue or
 * prints it in order of arrival.
 */
#include "framework/standalone/jack_messages.h"

#include <jack/jack.h>

#include <cstdio>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace framework::jack_messages {
namespace {

struct Message {
  FILE* stream;
  std::string text;
};

// What libjack's threads hand in, under one lock.
class Router {
 public:
  void set_prefix(const std::string& prefix) {
    const std::lock_guard guard(lock_);
    prefix_ = prefix;
  }
  void take(FILE* stream, const char* text) {
    const std::lock_guard guard(lock_);
    if (probing_) {
      // The text is copied into the message, so the caller's pointer need not outlive this call.
      held_.push_back({stream, text});
    } else {
      show(stream, text);
    }
  }
  void begin_probe() {
    const std::lock_guard guard(lock_);
    probing_ = true;
  }
  void end_probe(bool drop_held) {
    const std::lock_guard guard(lock_);
    probing_ = false;
    // Emptied even when dropped, so the next probe starts with nothing held.
    std::vector<Message> held = std::exchange(held_, {});
    if (drop_held) return;
    // Still under the lock, so a message from another thread cannot get ahead of the held ones.
    for (const Message& message : held) show(message.stream, message.text);
  }

 private:
  // Under the lock.
  void show(FILE* stream, const std::string& text) {
    // Only printed texts are remembered: one dropped with a probe can still appear later.
    if (!shown_.insert(text).second) return;
    std::fprintf(stream, "%s%s\n", prefix_.c_str(), text.c_str());
    std::fflush(stream);
  }

  std::mutex lock_;
  std::string prefix_;
  bool probing_ = false;
  std::vector<Message> held_;
  std::set<std::string> shown_;
};

// Never destroyed: libjack may still call in while the program exits, after static destructors.
Router& router() {
  static Router* const router = new Router;
  return *router;
}

void take_error(const char* text) { router().take(stderr, text); }
void take_info(const char* text) { router().take(stdout, text); }

}  // namespace

void route(const std::string& program) {
  // Set before the callbacks, so the first routed message already has its prefix.
  router().set_prefix(program + ": ");
  jack_set_error_function(take_error);
  jack_set_info_function(take_info);
}

void begin_probe() { router().begin_probe(); }

void end_probe(bool found_no_server) { router().end_probe(found_no_server); }

}  // namespace framework::jack_messages

/*
 * Stores the plug-in's jobs and replies as copied messages and plays them back between runs.
 * During a run the plug-in calls schedule, which queues jobs; finish_cycle then does those jobs,
 * whose replies gather through respond, delivers the replies and ends the cycle. attach must come
 * first, as finish_cycle does nothing without a worker interface.
 */
#include "bench/peers/worker_host.h"

#include <cstring>

namespace bench {
namespace {

// Rounds up, so 9 bytes take 2 words and 0 bytes take none.
size_t words_for(uint32_t bytes) { return (bytes + sizeof(uint64_t) - 1) / sizeof(uint64_t); }

}  // namespace

// Each message is one word holding its size, then its bytes padded to whole words.
bool WorkerHost::Messages::push(uint32_t size, const void* data) {
  const size_t needed = 1 + words_for(size);
  // The subtraction cannot wrap, as used_words_ never passes the capacity; a message that does not
  // fit changes nothing.
  if (needed > kCapacityWords - used_words_) return false;
  words_[used_words_] = size;
  std::memcpy(&words_[used_words_ + 1], data, size);
  used_words_ += needed;
  return true;
}

// Visits the messages in order and empties the store first, so that a visit may push anew.
template <typename Visit>
void WorkerHost::Messages::drain(Visit visit) {
  // The copy keeps the visited bytes intact when a push during the visit overwrites words_.
  const std::vector<uint64_t> taken(words_.begin(), words_.begin() + static_cast<std::ptrdiff_t>(used_words_));
  used_words_ = 0;
  // A 9-byte message fills 3 words, so the next size word lies 3 further on.
  for (size_t at = 0; at < taken.size(); at += 1 + words_for(static_cast<uint32_t>(taken[at]))) {
    visit(static_cast<uint32_t>(taken[at]), &taken[at + 1]);
  }
}

WorkerHost::WorkerHost() : schedule_{this, &WorkerHost::schedule} {}

void WorkerHost::attach(LilvInstance* instance) {
  instance_ = instance;
  worker_ = static_cast<const LV2_Worker_Interface*>(lilv_instance_get_extension_data(instance, LV2_WORKER__interface));
}

void WorkerHost::finish_cycle() {
  if (worker_ == nullptr) return;
  LV2_Handle handle = lilv_instance_get_handle(instance_);
  // A job scheduled while these are being done waits for the next call.
  jobs_.drain([&](uint32_t size, const void* data) { worker_->work(handle, &WorkerHost::respond, this, size, data); });
  if (worker_->work_response != nullptr) {
    replies_.drain([&](uint32_t size, const void* data) { worker_->work_response(handle, size, data); });
  }
  if (worker_->end_run != nullptr) worker_->end_run(handle);
}

LV2_Worker_Status WorkerHost::schedule(LV2_Worker_Schedule_Handle handle, uint32_t size, const void* data) {
  return static_cast<WorkerHost*>(handle)->jobs_.push(size, data) ? LV2_WORKER_SUCCESS : LV2_WORKER_ERR_NO_SPACE;
}

LV2_Worker_Status WorkerHost::respond(LV2_Worker_Respond_Handle handle, uint32_t size, const void* data) {
  return static_cast<WorkerHost*>(handle)->replies_.push(size, data) ? LV2_WORKER_SUCCESS : LV2_WORKER_ERR_NO_SPACE;
}

}  // namespace bench

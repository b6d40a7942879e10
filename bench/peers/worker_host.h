#pragma once
#include <lilv/lilv.h>
#include <lv2/worker/worker.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

// The worker a plug-in schedules non-real-time jobs on. Jobs are run between blocks, on the
// benchmark thread but outside the timed run call, as a host's worker thread would take them
// off the audio thread; the replies go back before the next block.
class WorkerHost {
 public:
  WorkerHost();
  WorkerHost(const WorkerHost&) = delete;  // the feature points at this object
  WorkerHost& operator=(const WorkerHost&) = delete;

  LV2_Feature schedule_feature() { return {LV2_WORKER__schedule, &schedule_}; }
  // Takes the instance's worker interface; an instance without one gets no jobs run.
  void attach(LilvInstance* instance);
  // After a run: does the jobs scheduled so far, delivers their replies and ends the cycle.
  void finish_cycle();

 private:
  // Messages copied into storage reserved up front, so that scheduling from run never allocates.
  class Messages {
   public:
    bool push(uint32_t size, const void* data);
    template <typename Visit>
    void drain(Visit visit);

   private:
    static constexpr size_t kCapacityWords = 8192;
    std::vector<uint64_t> words_ = std::vector<uint64_t>(kCapacityWords);
    size_t used_words_ = 0;
  };

  static LV2_Worker_Status schedule(LV2_Worker_Schedule_Handle handle, uint32_t size, const void* data);
  static LV2_Worker_Status respond(LV2_Worker_Respond_Handle handle, uint32_t size, const void* data);

  LV2_Worker_Schedule schedule_;
  LilvInstance* instance_ = nullptr;
  const LV2_Worker_Interface* worker_ = nullptr;
  Messages jobs_;
  Messages replies_;
};

}  // namespace bench

/*
 * Queues note events and renders them through one plug-in instance, timing the process call on two
 * clocks. press and release append to the same pending list, which the next render_block hands
 * over whole and then empties. The instance is initialised and reset once, at construction, and
 * carries on from block to block.
 */
#include "bench/plugin_harness.h"

#include <time.h>

#include "bench/vector_paths.h"
#include "framework/blocks/audio_block.h"
#include "framework/blocks/transport_info.h"

namespace bench {
namespace {

std::chrono::nanoseconds thread_cpu_time() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace

PluginHarness::PluginHarness() {
  plugin_.initialize(kSampleRate);
  plugin_.reset();
}

void PluginHarness::press(const HeldKeys& keys) { queue(framework::HostNoteEvent::Kind::NoteOn, keys); }

void PluginHarness::release(const HeldKeys& keys) { queue(framework::HostNoteEvent::Kind::NoteOff, keys); }

void PluginHarness::queue(framework::HostNoteEvent::Kind kind, const HeldKeys& keys) {
  // Events past the 122 slots are dropped; a full press and a full release before one block just
  // fill them.
  for (size_t i = 0; i < keys.key_count && pending_count_ < pending_.size(); ++i) {
    framework::HostNoteEvent& event = pending_[pending_count_++];
    // Slots are reused, so fields not set below go back to their defaults first.
    event = framework::HostNoteEvent{};
    event.kind = kind;
    event.key = HeldKeys::note(i);
    event.value = kind == framework::HostNoteEvent::Kind::NoteOn ? kVelocity : 0.0f;
  }
}

BlockCost PluginHarness::render_block() {
  std::array<float*, 2> channels{left_.data(), right_.data()};
  framework::AudioBlock block{kBlockSize, 2, channels.data()};
  framework::HostNoteEvents events({pending_.data(), pending_count_});
  const framework::TransportInfo transport{};
  // The CPU readings enclose the wall readings, so the wall figure covers little besides process
  // itself.
  const auto cpu_start = thread_cpu_time();
  const auto start = std::chrono::steady_clock::now();
  plugin_.process(block, transport, events);
  const auto end = std::chrono::steady_clock::now();
  const auto cpu_end = thread_cpu_time();
  pending_count_ = 0;
  return {end - start, cpu_end - cpu_start};
}

void PluginHarness::render_blocks(uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) render_block();
}

std::string PluginHarness::vector_paths() const { return instrument_vector_paths(plugin_); }

}  // namespace bench

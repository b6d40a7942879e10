#pragma once
#include "framework/audio_block.h"
#include "framework/block_status.h"
#include "framework/host_note_event.h"
#include "framework/live_instance.h"
#include "framework/transport_info.h"

namespace framework {

// The one interface a product implements; the CLAP and VST3 adapters drive it.
// The adapters serialise the calls of one instance: initialize, reset on the main thread
// (reset may also come from the audio thread between blocks), process on the audio thread.
class Plugin {
 public:
  virtual ~Plugin() = default;
  // Activation with the host's sample rate (finite and positive; the adapters check it).
  virtual bool initialize(float sample_rate) = 0;
  // Start of processing and host reset: every sound stops.
  virtual void reset() = 0;
  // One sub-block; must not allocate, lock or block.
  virtual BlockStatus process(AudioBlock& block, const TransportInfo& transport, HostNoteEvents& events) = 0;

 private:
  // Destroyed after the product's own members, so the last instance ends the library's
  // services only once it is wholly gone.
  LiveInstance live_instance_;
};

}  // namespace framework

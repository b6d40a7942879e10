#pragma once
#include <memory>

#include "framework/blocks/audio_block.h"
#include "framework/blocks/block_status.h"
#include "framework/blocks/host_note_event.h"
#include "framework/editor/editor_object.h"
#include "framework/plugin/live_instance.h"
#include "framework/params/parameter_set.h"
#include "framework/blocks/transport_info.h"

namespace framework {

// The one interface a product implements; the CLAP and VST3 adapters drive it.
// The adapters serialise the calls of one instance: initialize, reset on the main thread
// (reset may also come from the audio thread between blocks), process on the audio thread.
class Plugin {
 public:
  virtual ~Plugin() = default;
  // The product's parameter tree; the same object for the instance's life. The adapters list it
  // once, on the main thread, and set its values from the host's threads.
  virtual ParameterSet& parameters() = 0;
  // A parameter value changed outside a block (a host flush, a controller-side set, a state
  // load); also called for changes inside a block. Any thread: lock-free, allocation-free.
  virtual void parameters_changed() = 0;
  // Activation with the host's sample rate (finite and positive; the adapters check it).
  virtual bool initialize(float sample_rate) = 0;
  // Start of processing and host reset: every sound stops.
  virtual void reset() = 0;
  // One sub-block; must not allocate, lock or block.
  virtual BlockStatus process(AudioBlock& block, const TransportInfo& transport, HostNoteEvents& events) = 0;
  // The editor the host may open, asked once after creation on the main thread; null when the
  // product offers none (then the host sees no editor at all).
  virtual std::shared_ptr<EditorObject> editor() { return nullptr; }

 private:
  // Destroyed after the product's own members, so the last instance ends the library's
  // services only once it is wholly gone.
  LiveInstance live_instance_;
};

}  // namespace framework

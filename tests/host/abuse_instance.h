#pragma once
// One plug-in instance driven the way careless hosts drive it, the same calls under CLAP and VST3,
// so that one abuse or controller scenario runs under both standards. Built from the built plug-in's files (what
// a host sees) or from the adapters in this process (so that a test can look into the product).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "src/vornikel_plugin.h"

namespace plugin_host::abuse {

enum class Standard { Clap, Vst3 };

struct NoteEvent {
  uint32_t time = 0;
  uint8_t key = 0;
  bool on = true;
};

// A parameter change at its sample, as a fraction of the parameter's range (0 the minimum, 1 the maximum).
struct ValueEvent {
  uint32_t time = 0;
  size_t index = 0;  // in the instance's parameter list
  double fraction = 0.0;
};

// A MIDI controller moved at its sample, on the first channel: under CLAP a MIDI event, under VST3 a
// change of the parameter that the plug-in's IMidiMapping names for it.
struct ControllerEvent {
  uint32_t time = 0;
  uint8_t number = 0;
  uint8_t value = 0;  // 7-bit
};

// The events of one block, each list in time order.
struct BlockEvents {
  std::span<const NoteEvent> notes = {};
  std::span<const ValueEvent> values = {};
  std::span<const ControllerEvent> controllers = {};
};

class AbuseInstance {
 public:
  virtual ~AbuseInstance() = default;

  virtual Standard standard() const = 0;
  // Main thread: activation and the start of processing; false at the first refusal.
  virtual bool activate(double sample_rate, uint32_t max_frames) = 0;
  virtual void deactivate() = 0;
  // Audio thread: one stereo block; false when the plug-in reports an error or refuses it.
  virtual bool process(uint32_t frames, const BlockEvents& events, std::span<float* const> outputs) = 0;

  // Main thread. The host's parameter list: its numeric ids, in order.
  virtual const std::vector<uint32_t>& parameter_ids() const = 0;
  // The value as a fraction of the range, as the plug-in reports it.
  virtual double fraction(size_t index) = 0;
  // Every row's info, value and value text, as a host's generic editor reads them; the texts joined.
  virtual std::string describe_parameters() = 0;
  // VST3: the controller sets it, allowed while processing. CLAP: a flush, allowed only while inactive.
  virtual bool set_on_main(size_t index, double fraction) = 0;
  virtual std::vector<uint8_t> save() = 0;
  virtual bool load(const std::vector<uint8_t>& bytes) = 0;

  // Destroys the instance as it is, active and with notes held if so, without deactivating first.
  virtual void destroy_abruptly() = 0;

  // The product, when the instance runs in this process (null for the built plug-in).
  virtual const vornikel::VornikelPlugin* product() const = 0;

  // The index of the parameter with this id text; fails the test when there is none.
  size_t index_of(const std::string& id_text) const;
};

// The built .clap or .vst3, loaded as a host loads it.
std::unique_ptr<AbuseInstance> open_built(Standard standard);
// The same adapters and product, linked into the test.
std::unique_ptr<AbuseInstance> open_in_process(Standard standard);

const char* standard_name(Standard standard);

}  // namespace plugin_host::abuse

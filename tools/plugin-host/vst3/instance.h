#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/vst3/abi/iaudio_processor.h"
#include "framework/vst3/abi/icomponent.h"
#include "framework/vst3/abi/iedit_controller.h"
#include "tools/plugin-host/vst3/host_objects.h"
#include "tools/plugin-host/vst3/module.h"

namespace plugin_host {

// One VST3 instance driven as a host drives it: component, audio processor and edit controller,
// initialized on creation, terminated and released when dropped. Main thread, but process.
class Vst3Instance {
 public:
  // Creates and initializes the module's class `class_id` (16 bytes); null, with `error`, on failure.
  static std::unique_ptr<Vst3Instance> create(Vst3Module& module, const char* class_id, std::string& error);
  ~Vst3Instance();
  Vst3Instance(const Vst3Instance&) = delete;
  Vst3Instance& operator=(const Vst3Instance&) = delete;

  vst3::IComponent& component() { return *component_; }
  vst3::IAudioProcessor& processor() { return *processor_; }
  vst3::IEditController& controller() { return *controller_; }

  // setupProcessing (32-bit samples), setActive and setProcessing; false at the first refusal.
  bool activate(double sample_rate, int32_t max_block);
  void deactivate();
  // One block into `outputs` (one buffer of `frames` samples per main-output channel); events,
  // changes and the tempo may be absent.
  bool process(uint32_t frames, EventList* events, ParameterChanges* changes, std::optional<double> tempo_bpm,
               std::span<float* const> outputs);
  // The component's state; none when getState refuses.
  std::optional<std::vector<uint8_t>> save_state();
  bool load_state(const std::vector<uint8_t>& bytes);

 private:
  Vst3Instance() = default;

  vst3::IComponent* component_ = nullptr;
  vst3::IAudioProcessor* processor_ = nullptr;
  vst3::IEditController* controller_ = nullptr;
  bool separate_controller_ = false;  // created from its own class, initialized on its own
  bool active_ = false;
  double sample_rate_ = 0.0;
};

}  // namespace plugin_host

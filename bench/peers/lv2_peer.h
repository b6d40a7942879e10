#pragma once
#include <lilv/lilv.h>

#include <array>
#include <memory>
#include <vector>

#include "bench/peers/atom_ports.h"
#include "bench/peers/bench_engine.h"
#include "bench/peers/legacy_event_port.h"
#include "bench/peers/lv2_world.h"
#include "bench/peers/midi_input_port.h"
#include "bench/peers/stereo_block.h"
#include "bench/peers/urid_table.h"
#include "bench/peers/worker_host.h"

namespace bench {

// An installed LV2 instrument driven as a host drives it: its required features provided, every
// control at its default, held notes sent as MIDI note-ons on channel 1.
class Lv2Peer final : public BenchEngine {
 public:
  // Throws std::runtime_error when the plug-in is missing, needs what this host lacks or fails
  // to start. Runs at `sample_rate` Hz.
  Lv2Peer(const Lv2World& world, const char* uri, float sample_rate);
  ~Lv2Peer() override;
  Lv2Peer(const Lv2Peer&) = delete;
  Lv2Peer& operator=(const Lv2Peer&) = delete;

  void press(const HeldKeys& keys) override;
  BlockCost render_block() override;
  float last_peak() const override { return output_.peak(); }

 private:
  struct FreeInstance {
    void operator()(LilvInstance* instance) const { lilv_instance_free(instance); }
  };

  void check_required_features(const LilvPlugin* plugin) const;
  void connect_ports(const Lv2World& world, const LilvPlugin* plugin);

  UridTable urids_;
  LegacyEventHost legacy_events_{urids_};
  WorkerHost worker_;
  std::array<LV2_Feature, 4> features_;
  std::array<const LV2_Feature*, 5> feature_list_;
  StereoBlock output_;
  std::array<float, kBlockSize> silence_{};       // for audio inputs
  std::array<float, kBlockSize> spare_output_{};  // for audio outputs past the first two
  std::vector<float> control_values_;
  std::unique_ptr<MidiInputPort> midi_input_;
  std::vector<std::unique_ptr<AtomOutput>> atom_outputs_;
  std::unique_ptr<LilvInstance, FreeInstance> instance_;
};

}  // namespace bench

#pragma once
#include "framework/plugin.h"

namespace vornikel {

// The instrument: one per plug-in instance, driven by the framework's adapters.
class VornikelPlugin final : public framework::Plugin {
 public:
  VornikelPlugin();
  bool initialize(float sample_rate) override;
  void reset() override;
  framework::BlockStatus process(framework::AudioBlock& block, const framework::TransportInfo& transport,
                                 framework::HostNoteEvents& events) override;
};

}  // namespace vornikel

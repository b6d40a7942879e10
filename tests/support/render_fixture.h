#pragma once
// Offline rendering through VornikelPlugin::process, as a host would drive it: a script of
// timed notes, controllers and parameter changes, played in blocks, collected as stereo.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/blocks/host_note_event.h"
#include "src/params/vornikel_params.h"
#include "src/vornikel_plugin.h"

namespace test_support {

// Timed steps; times are samples from the start of a render. Events of one time act in the
// order they were added; parameter changes of a time act before its events, as the framework
// applies the values at a cut before it processes the piece.
class RenderScript {
 public:
  using ParameterEdit = std::function<void(vornikel::VornikelParams&)>;
  struct Change {
    uint32_t time = 0;
    ParameterEdit edit;
  };

  RenderScript& note_on(uint32_t time, uint8_t note, float velocity = 0.8f);
  RenderScript& note_off(uint32_t time, uint8_t note);
  RenderScript& controller(uint32_t time, uint8_t number, float value);
  // A parameter change: the render splits its block there.
  RenderScript& change(uint32_t time, ParameterEdit edit);

  // Sorted by time; an event's time counts from the start of the render.
  const std::vector<framework::HostNoteEvent>& events() const { return events_; }
  const std::vector<Change>& changes() const { return changes_; }

 private:
  RenderScript& add(framework::HostNoteEvent event);
  std::vector<framework::HostNoteEvent> events_;
  std::vector<Change> changes_;
};

struct StereoRender {
  std::vector<float> left;
  std::vector<float> right;
};

// One plug-in instance, initialized and reset as a host starts processing.
class RenderFixture {
 public:
  static constexpr uint32_t kBlockSize = 256;

  explicit RenderFixture(float sample_rate);

  // Renders `frames` samples in blocks of at most `block_size`, continuing from earlier calls;
  // script times count from the start of this call.
  StereoRender render(const RenderScript& script, uint32_t frames, uint32_t block_size = kBlockSize);

  vornikel::VornikelPlugin& plugin() { return *plugin_; }
  float sample_rate() const { return sample_rate_; }

 private:
  std::unique_ptr<vornikel::VornikelPlugin> plugin_;
  float sample_rate_;
};

// A fresh fixture at `sample_rate` rendering `script` for `frames` samples.
StereoRender render_script(const RenderScript& script, float sample_rate, uint32_t frames);

}  // namespace test_support

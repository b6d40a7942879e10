/*
 * Lets a test watch a product that the adapter itself creates, through the descriptor's create
 * function, so the test needs no pointer to it. FakeProduct reads its switches from one shared
 * ProductRecord and writes what it sees back there. Switches therefore have to be set before the
 * step they affect: creation, initialisation or the request for an editor. FakeHost is passed in
 * as a clap_host, and its callbacks find their object again through host_data. The record has no
 * lock, so a test must not read it while another thread is inside the product.
 */
#pragma once
// A product and a host for driving the CLAP adapter in-process: the product records what reaches
// it, the host optionally offers thread-check, and a log recorder counts the adapter's lines.
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "framework/clap/abi/host.h"
#include "framework/clap/abi/thread_check.h"
#include "framework/logging/logger.h"
#include "framework/plugin/plugin_descriptor.h"
#include "framework/clap/abi/params.h"
#include "tests/framework/editor/fake_editor.h"
#include "tests/framework/params/parameter_fixture.h"

namespace framework::clap::testing {

struct ProductRecord {
  // Refuse returns false and Throw raises bad_alloc, the two ways in which initialisation can
  // fail.
  enum class OnInitialize { Accept, Refuse, Throw };
  OnInitialize on_initialize = OnInitialize::Accept;
  bool creation_throws = false;
  std::vector<float> initialized_rates;
  int resets = 0;
  int parameter_changes = 0;
  struct Call {
    uint32_t frames;
    uint32_t channel_count;
    std::optional<double> tempo_bpm;
    std::vector<HostNoteEvent> events;
    float gain;           // the "gain" parameter's value as this call began
    float smoothed_gain;  // its smoother's first step in this call
  };
  std::vector<Call> calls;
  // With an editor, each product's editor, in the order of creation.
  bool with_editor = false;
  // Ownership is shared, so a test can still inspect an editor after the adapter has let go of it.
  std::vector<std::shared_ptr<framework::testing::FakeEditorObject>> editors;
};

// The one record every FakeProduct writes to; tests reset it in their fixture.
inline ProductRecord& product_record() {
  // A local static of an inline function is one object for the whole program, however many source
  // files include this header.
  static ProductRecord record;
  return record;
}

class FakeProduct final : public Plugin {
 public:
  // Both failures leave before the rate is stored, so initialized_rates lists successful
  // initialisations only.
  bool initialize(float sample_rate) override {
    ProductRecord& record = product_record();
    if (record.on_initialize == ProductRecord::OnInitialize::Throw) throw std::bad_alloc();
    if (record.on_initialize == ProductRecord::OnInitialize::Refuse) return false;
    record.initialized_rates.push_back(sample_rate);
    return true;
  }
  void reset() override { ++product_record().resets; }
  ParameterSet& parameters() override { return params; }
  void parameters_changed() override { ++product_record().parameter_changes; }
  BlockStatus process(AudioBlock& block, const TransportInfo& transport, HostNoteEvents& events) override {
    // The smoother is asked for one value per call, not one per frame, so it moves by a single
    // step however long the block is.
    ProductRecord::Call call{block.frames, block.channel_count, transport.tempo_bpm, {}, params.gain.value(),
                               params.gain.smoothed_next()};
    for (; !events.empty(); events.pop()) call.events.push_back(events.front());
    for (uint32_t c = 0; c < block.channel_count; ++c) {
      // A constant other than zero lets a test tell samples the product wrote from a cleared
      // buffer.
      for (uint32_t i = 0; i < block.frames; ++i) block.channels[c][i] = 0.25f;
    }
    product_record().calls.push_back(std::move(call));
    return BlockStatus::KeepRunning;
  }

  std::shared_ptr<EditorObject> editor() override {
    // No editor is how a product says it has no user interface; the adapter then offers no gui
    // extension.
    if (!product_record().with_editor) return nullptr;
    // Each request makes and records a new editor, so asking twice for one product adds two
    // entries.
    product_record().editors.push_back(std::make_shared<framework::testing::FakeEditorObject>(params));
    return product_record().editors.back();
  }

  framework::testing::TestParams params;
};

inline constexpr const char* kFakeFeatures[] = {"instrument", "stereo"};

inline const PluginDescriptor& fake_descriptor() {
  static const PluginDescriptor descriptor{
      .id = "org.example.fake",
      .name = "Fake",
      .vendor = "Example",
      .version = "1.2.3",
      .description = "A recording product",
      .clap_features = kFakeFeatures,
      .vst3_class_id = {},
      .vst3_category = "",
      .vst3_subcategories = "",
      .vst3_sdk_version = "",
      .note_input_name = "Notes In",
      .output_channels = 2,
      .create = []() -> std::unique_ptr<Plugin> {
        // Throws before anything is allocated, so the caller has to cope without ever having had a
        // product.
        if (product_record().creation_throws) throw std::bad_alloc();
        return std::make_unique<FakeProduct>();
      },
  };
  return descriptor;
}

// A host whose thread-check, when offered, answers from two flags and counts the questions; its
// params extension, when offered, counts the flush requests.
struct FakeHost {
  bool offer_thread_check = false;
  bool offer_params = false;
  // Atomic because CLAP allows request_flush from threads other than the main one.
  std::atomic<int> flush_requests{0};
  bool on_main_thread = true;
  bool on_audio_thread = true;
  int main_thread_questions = 0;
  int audio_thread_questions = 0;

  clap_host abi{.clap_version = CLAP_VERSION,
                .host_data = this,
                .name = "fake host",
                .vendor = "",
                .url = "",
                .version = "1",
                .get_extension = [](const clap_host* host, const char* id) -> const void* {
                  const auto* self = static_cast<const FakeHost*>(host->host_data);
                  // An extension is returned only while its flag is set. Any other id gets null,
                  // which in CLAP means the host does not support it.
                  if (self->offer_params && std::strcmp(id, CLAP_EXT_PARAMS) == 0) return &kParams;
                  if (!self->offer_thread_check || std::strcmp(id, CLAP_EXT_THREAD_CHECK) != 0) return nullptr;
                  return &kThreadCheck;
                },
                .request_restart = [](const clap_host*) {},
                .request_process = [](const clap_host*) {},
                .request_callback = [](const clap_host*) {}};

  FakeHost() = default;
  // host_data holds this object's own address, so a copy's callbacks would reach the original.
  FakeHost(const FakeHost&) = delete;
  FakeHost& operator=(const FakeHost&) = delete;

  static FakeHost& of(const clap_host* host) { return *static_cast<FakeHost*>(host->host_data); }
  // Both tables are shared by all hosts and hold no state; of() leads each callback to the right
  // object.
  static const clap_host_thread_check kThreadCheck;
  static const clap_host_params kParams;
};

inline const clap_host_params FakeHost::kParams{
    .rescan = [](const clap_host*, clap_param_rescan_flags) {},
    .clear = [](const clap_host*, clap_id, clap_param_clear_flags) {},
    .request_flush = [](const clap_host* host) { ++of(host).flush_requests; }};

inline const clap_host_thread_check FakeHost::kThreadCheck{
    .is_main_thread = [](const clap_host* host) {
      ++of(host).main_thread_questions;
      return of(host).on_main_thread;
    },
    .is_audio_thread = [](const clap_host* host) {
      ++of(host).audio_thread_questions;
      return of(host).on_audio_thread;
    }};

// Collects the adapter's warning and error lines while it lives.
class LogRecorder {
 public:
  LogRecorder() {
    // The sink captures this, which is why a recorder cannot be copied. Lines below Warn or from
    // other targets are dropped, so tests can count exact numbers of lines.
    log::set_test_sink([this](log::Level level, std::string_view target, std::string_view message) {
      if (level >= log::Level::Warn && target == "clap") lines.emplace_back(message);
    });
  }
  // Takes the sink away before lines is destroyed, as a later log call would otherwise write into
  // a dead vector.
  ~LogRecorder() { log::set_test_sink({}); }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  // The lines since the last take, and forget them.
  std::vector<std::string> take() { return std::exchange(lines, {}); }

  std::vector<std::string> lines;
};

}  // namespace framework::clap::testing

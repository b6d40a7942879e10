// The built .clap as a host sees it: exported entry, factory, identity, ports, lifecycle.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/clap/abi/audio_ports.h"
#include "framework/clap/abi/latency.h"
#include "framework/clap/abi/note_ports.h"
#include "framework/clap/abi/process.h"
#include "framework/clap/abi/voice_info.h"
#include "tests/host/clap_library_fixture.h"
#include "tools/plugin-host/clap/event_list.h"
#include "tools/plugin-host/clap/library.h"
#include "tools/plugin-host/clap/process_call.h"

namespace plugin_host {
namespace {

// Answers null for every extension, so the tests also show that the plug-in works with a host that
// offers only the bare callbacks.
const abi::clap_host kLibraryHost{
    .clap_version = abi::CLAP_VERSION, .host_data = nullptr, .name = "host test", .vendor = "", .url = "",
    .version = "1",
    .get_extension = [](const abi::clap_host*, const char*) -> const void* { return nullptr; },
    .request_restart = [](const abi::clap_host*) {}, .request_process = [](const abi::clap_host*) {},
    .request_callback = [](const abi::clap_host*) {}};

// Each test holds at most one instance, in plugin_, while the library is shared by the whole
// suite. TearDown runs after a fatal assertion too, so an instance is destroyed even when its test
// stops early.
class ClapLibraryTest : public ClapLibrarySuite {
 protected:
  void TearDown() override {
    if (plugin_ != nullptr) plugin_->destroy(plugin_);
  }

  static const abi::clap_plugin_factory* factory() { return library_->plugin_factory(); }
  // Call it once per test: a second call would overwrite plugin_, and TearDown would destroy only
  // the later instance.
  const abi::clap_plugin* create_and_init() {
    plugin_ = factory()->create_plugin(factory(), &kLibraryHost, kPluginId);
    EXPECT_NE(plugin_, nullptr);
    EXPECT_TRUE(plugin_->init(plugin_));
    return plugin_;
  }
  // Needs create_and_init first. The cast is unchecked, so the type must be the one that belongs
  // to the id; an extension the plug-in does not offer comes back as null.
  template <typename Extension>
  const Extension* extension(const char* id) {
    return static_cast<const Extension*>(plugin_->get_extension(plugin_, id));
  }

  const abi::clap_plugin* plugin_ = nullptr;
};

TEST_F(ClapLibraryTest, ExportsClapEntryDeclaringVersion122) {
  // RTLD_NOLOAD never loads anything: it gives a handle only if the library is already in the
  // process. The symbol looked up next therefore comes from the suite's own copy, and its address
  // can be compared with the entry in use.
  void* handle = dlopen(VORNIKEL_CLAP_FILE, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr) << "the suite keeps the library loaded";
  EXPECT_EQ(dlsym(handle, "clap_entry"), &library_->entry());
  // Gives back only the reference that this dlopen added; the suite's own keeps the library loaded
  // for the following tests.
  dlclose(handle);
  const abi::clap_version& version = library_->entry().clap_version;
  EXPECT_EQ(version.major, 1u);
  EXPECT_EQ(version.minor, 2u);
  EXPECT_EQ(version.revision, 2u);
  EXPECT_TRUE(library_->entry().init(VORNIKEL_CLAP_FILE)) << "init may come again";
}

TEST_F(ClapLibraryTest, GetFactoryAnswersOnlyTheExactFactoryId) {
  const auto get_factory = library_->entry().get_factory;
  const void* factory = get_factory("clap.plugin-factory");
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(get_factory("clap.plugin-factory"), factory) << "one factory for the library";
  // Near misses on either side of the real id: one character short, one too many, a longer suffix.
  // They catch a comparison that looks only at a prefix. Null has to be answered as well, not read
  // as a string.
  for (const char* id : {"clap.plugin-factor", "clap.plugin-factory.", "clap.plugin-factoryX", "clap.plugin-factory-v2",
                         "clap.preset-discovery-factory", "", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(id == nullptr ? "(null)" : id);
    EXPECT_EQ(get_factory(id), nullptr);
  }
}

TEST_F(ClapLibraryTest, OffersExactlyOnePluginWithItsIdentityToTheByte) {
  ASSERT_EQ(factory()->get_plugin_count(factory()), 1u);
  const abi::clap_plugin_descriptor* d = factory()->get_plugin_descriptor(factory(), 0);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->clap_version.major, 1u);
  EXPECT_STREQ(d->id, "com.quistrane.vornikel");
  EXPECT_STREQ(d->name, "Vornikel");
  EXPECT_STREQ(d->vendor, "Quistrane");
  EXPECT_STREQ(d->version, "0.1.0");
  const std::string_view description = d->description;
  // The dash is written as its three UTF-8 bytes, so the text has 56 characters but 58 bytes, the
  // size checked next.
  EXPECT_EQ(description, "Vornikel \xE2\x80\x94 transistor combo organs, computed, no samples");
  EXPECT_EQ(description.size(), 58u);
  std::vector<std::string> features;
  // The feature list has no count; a null pointer ends it.
  for (const char* const* f = d->features; *f != nullptr; ++f) features.emplace_back(*f);
  EXPECT_EQ(features, (std::vector<std::string>{"instrument", "synthesizer", "stereo"}));
  // With one plug-in, index 1 is the first past the end, and UINT32_MAX is the largest a host can
  // pass.
  EXPECT_EQ(factory()->get_plugin_descriptor(factory(), 1), nullptr);
  EXPECT_EQ(factory()->get_plugin_descriptor(factory(), UINT32_MAX), nullptr);
}

TEST_F(ClapLibraryTest, CreatesNothingForAnyOtherId) {
  // One character more, one fewer, other case, empty and null: the id must match exactly, case
  // included.
  for (const char* id : {"com.quistrane.vornikel2", "com.quistrane.vornike", "COM.QUISTRANE.VORNIKEL", "",
                         static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(id == nullptr ? "(null)" : id);
    EXPECT_EQ(factory()->create_plugin(factory(), &kLibraryHost, id), nullptr);
  }
}

TEST_F(ClapLibraryTest, PortsAreOneStereoMainOutputAndOneNoteInput) {
  create_and_init();
  const auto* audio = extension<abi::clap_plugin_audio_ports>(abi::CLAP_EXT_AUDIO_PORTS);
  ASSERT_NE(audio, nullptr);
  // The bool selects the direction, true for inputs. An instrument that takes only notes has no
  // audio input, which is also why its output has no port to pair with for in-place processing.
  EXPECT_EQ(audio->count(plugin_, true), 0u);
  ASSERT_EQ(audio->count(plugin_, false), 1u);
  abi::clap_audio_port_info output{};
  ASSERT_TRUE(audio->get(plugin_, 0, false, &output));
  EXPECT_EQ(output.channel_count, 2u);
  EXPECT_EQ(output.flags, abi::CLAP_AUDIO_PORT_IS_MAIN);
  EXPECT_STREQ(output.port_type, abi::CLAP_PORT_STEREO);
  EXPECT_EQ(output.in_place_pair, abi::CLAP_INVALID_ID);

  const auto* notes = extension<abi::clap_plugin_note_ports>(abi::CLAP_EXT_NOTE_PORTS);
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->count(plugin_, false), 0u);
  ASSERT_EQ(notes->count(plugin_, true), 1u);
  abi::clap_note_port_info input{};
  ASSERT_TRUE(notes->get(plugin_, 0, true, &input));
  EXPECT_EQ(input.id, 0u);
  EXPECT_STREQ(input.name, "Note Input");
  // The port accepts both CLAP note events and raw MIDI, and the untidy-host test below mixes the
  // two in one block.
  EXPECT_EQ(input.supported_dialects, abi::CLAP_NOTE_DIALECT_CLAP | abi::CLAP_NOTE_DIALECT_MIDI);
  EXPECT_EQ(input.preferred_dialect, abi::CLAP_NOTE_DIALECT_CLAP);

  const auto* latency = extension<abi::clap_plugin_latency>(abi::CLAP_EXT_LATENCY);
  ASSERT_NE(latency, nullptr);
  // CLAP lets a host ask for the latency only once the plug-in is activated, so the query sits
  // between activate and deactivate.
  ASSERT_TRUE(plugin_->activate(plugin_, 48000.0, 1, 512));
  EXPECT_EQ(latency->get(plugin_), 0u);
  plugin_->deactivate(plugin_);
  EXPECT_EQ(plugin_->get_extension(plugin_, abi::CLAP_EXT_VOICE_INFO), nullptr) << "keys are not voices";
  EXPECT_NE(plugin_->get_extension(plugin_, "clap.gui"), nullptr) << "the editor";
}

TEST_F(ClapLibraryTest, ActivationRefusesUnusableSampleRates) {
  create_and_init();
  // NaN needs its own case because every ordered comparison with it is false: a check that only
  // refuses rates of 0 or less would let it through, and infinity too.
  for (double rate : {0.0, std::numeric_limits<double>::quiet_NaN(), -48000.0,
                      std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(rate);
    EXPECT_FALSE(plugin_->activate(plugin_, rate, 1, 512));
  }
  // The same instance must still activate after the refusals, so a refused rate may not leave it
  // half active or unusable.
  EXPECT_TRUE(plugin_->activate(plugin_, 48000.0, 1, 512));
  plugin_->deactivate(plugin_);
}

// A host that misbehaves in every way the adapter tolerates: events out of order, past the
// block, with bad keys and bad MIDI, and a zero-length block. The output stays finite.
TEST_F(ClapLibraryTest, ProcessesNotesFromAnUntidyHostAndDeactivatesCleanly) {
  create_and_init();
  ASSERT_TRUE(plugin_->activate(plugin_, 44100.0, 1, 256));
  ASSERT_TRUE(plugin_->start_processing(plugin_));
  // Starts as NaN so that a sample no block writes is caught by the finite check at the end.
  std::vector<float> left(256, NAN), right(256, NAN);
  float* channels[] = {left.data(), right.data()};
  ClapEventList events;

  events.add(note_event(abi::CLAP_EVENT_NOTE_ON, 100, 60, 0.8));
  events.add(note_event(abi::CLAP_EVENT_NOTE_ON, 20, 64, 0.8));   // before the previous one
  events.add(note_event(abi::CLAP_EVENT_NOTE_ON, 30, 300, 0.8));  // no such key
  // MIDI data bytes are 7-bit, 0 to 127, and 0xff is 255.
  events.add(midi_event(40, 0x90, 0xff, 0x10));                   // bad data byte
  // Sample 999 lies outside the 256-frame block. Controller 64 is the sustain pedal, and the last
  // block lifts it again, so the keys can be released whether or not this event took effect.
  events.add(midi_event(999, 0xb0, 64, 127));                     // past the end
  EXPECT_EQ(process_output_port(*plugin_, 256, channels, events.abi()), abi::CLAP_PROCESS_CONTINUE);
  events.clear();
  // A release at time 0 in a block of no frames: there is no sample for it to fall on, yet the
  // call must still succeed.
  events.add(note_event(abi::CLAP_EVENT_NOTE_OFF, 0, 60, 0.0));
  EXPECT_EQ(process_output_port(*plugin_, 0, channels, events.abi()), abi::CLAP_PROCESS_CONTINUE) << "an empty block";
  events.clear();
  // Key 64 went down as a CLAP note event and is released here by a MIDI note-off, so the two
  // dialects have to meet on the same key.
  events.add(midi_event(10, 0x80, 64, 0));
  events.add(midi_event(11, 0xb0, 64, 0));
  EXPECT_EQ(process_output_port(*plugin_, 256, channels, events.abi()), abi::CLAP_PROCESS_CONTINUE);
  for (size_t i = 0; i < left.size(); ++i) {
    ASSERT_TRUE(std::isfinite(left[i]) && std::isfinite(right[i])) << "sample " << i;
  }
  // CLAP fixes this order: processing stops before deactivation, and deactivation comes before the
  // destroy in TearDown.
  plugin_->stop_processing(plugin_);
  plugin_->deactivate(plugin_);
}

}  // namespace
}  // namespace plugin_host

// The built .clap's parameters and state as a host sees them: list, value texts, flush, state
// save and load through the host's streams.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "framework/clap/abi/params.h"
#include "framework/clap/abi/process.h"
#include "framework/clap/abi/state.h"
#include "framework/params/parameter_id.h"
#include "tests/host/clap_library_fixture.h"
#include "tests/host/main_parameter_rows.h"
#include "tools/plugin-host/clap/event_list.h"
#include "tools/plugin-host/clap/library.h"
#include "tools/plugin-host/clap/process_call.h"
#include "tools/plugin-host/clap/streams.h"

namespace plugin_host {
namespace {

using testing::ExpectedRow;
using testing::Kind;

// A host that offers params and state, and counts what the plug-in asks of them.
struct RecordingHost {
  // Flags of each rescan call in the order they came, so a test can check both how often the
  // plug-in asked and for what.
  std::vector<uint32_t> rescans;
  int dirty_marks = 0;

  // Gets from the C callbacks back to the C++ object. It relies on `host_data` holding `this`, set
  // when `abi` is initialised; a copied or moved RecordingHost would still point at the old
  // object, so it has to stay where it was built.
  static RecordingHost& of(const abi::clap_host* host) { return *static_cast<RecordingHost*>(host->host_data); }
  // Shared by all hosts, as the callbacks capture nothing and find their own counters through
  // of().
  static inline const abi::clap_host_params kParams{
      .rescan = [](const abi::clap_host* host, uint32_t flags) { of(host).rescans.push_back(flags); },
      .clear = [](const abi::clap_host*, abi::clap_id, uint32_t) {},
      .request_flush = [](const abi::clap_host*) {}};
  static inline const abi::clap_host_state kState{
      .mark_dirty = [](const abi::clap_host* host) { ++of(host).dirty_marks; }};

  abi::clap_host abi{
      .clap_version = abi::CLAP_VERSION, .host_data = this, .name = "host test", .vendor = "", .url = "",
      .version = "1",
      .get_extension = [](const abi::clap_host*, const char* id) -> const void* {
        // Compared by content, because the plug-in passes its own copy of the id string, whose
        // address differs from ours.
        if (std::strcmp(id, abi::CLAP_EXT_PARAMS) == 0) return &kParams;
        if (std::strcmp(id, abi::CLAP_EXT_STATE) == 0) return &kState;
        return nullptr;
      },
      .request_restart = [](const abi::clap_host*) {}, .request_process = [](const abi::clap_host*) {},
      .request_callback = [](const abi::clap_host*) {}};
};

// One initialised instance with its params and state extensions.
class ClapInstance {
 public:
  // The plug-in gets a pointer to `host_.abi` and may call back through it from here on. The
  // extensions are fetched only after init(), since CLAP does not allow get_extension() before it.
  explicit ClapInstance(const ClapLibrary& library) {
    const abi::clap_plugin_factory* factory = library.plugin_factory();
    plugin_ = factory->create_plugin(factory, &host_.abi, kPluginId);
    EXPECT_TRUE(plugin_->init(plugin_));
    params_ = static_cast<const abi::clap_plugin_params*>(plugin_->get_extension(plugin_, abi::CLAP_EXT_PARAMS));
    state_ = static_cast<const abi::clap_plugin_state*>(plugin_->get_extension(plugin_, abi::CLAP_EXT_STATE));
  }
  // Runs while `host_` still exists, because members are destroyed after the destructor body;
  // callbacks during destroy() thus still find their host.
  ~ClapInstance() { plugin_->destroy(plugin_); }  // deactivates first when active
  ClapInstance(const ClapInstance&) = delete;
  ClapInstance& operator=(const ClapInstance&) = delete;

  // Keeps the plug-in's own index order, which the order test depends on.
  std::vector<abi::clap_param_info> infos() const {
    std::vector<abi::clap_param_info> result(params_->count(plugin_));
    for (uint32_t i = 0; i < result.size(); ++i) EXPECT_TRUE(params_->get_info(plugin_, i, &result[i]));
    return result;
  }
  double value(abi::clap_id id) const {
    // NaN equals nothing, not even itself, so a get_value() that leaves the variable untouched
    // cannot pass a later comparison by chance.
    double value = std::nan("");
    EXPECT_TRUE(params_->get_value(plugin_, id, &value));
    return value;
  }
  // Bit patterns instead of doubles make the comparison exact: 0.0 and -0.0 count as different,
  // and a NaN equals the same NaN. The order is that of infos(), so two lists can be compared
  // index by index.
  std::vector<uint64_t> value_bits() const {
    std::vector<uint64_t> bits;
    for (const abi::clap_param_info& info : infos()) bits.push_back(std::bit_cast<uint64_t>(value(info.id)));
    return bits;
  }
  // A refusal by the plug-in becomes nullopt, so tests can tell it from an empty text.
  std::optional<std::string> text(abi::clap_id id, double value) const {
    char buffer[256];
    if (!params_->value_to_text(plugin_, id, value, buffer, sizeof buffer)) return std::nullopt;
    return std::string(buffer);
  }
  std::optional<double> parse(abi::clap_id id, const std::string& text) const {
    double value = 0.0;
    if (!params_->text_to_value(plugin_, id, text.c_str(), &value)) return std::nullopt;
    return value;
  }
  void flush(const ClapEventList& events) const { params_->flush(plugin_, events.abi(), nullptr); }
  std::vector<uint8_t> save() const {
    ClapOutStream out;
    EXPECT_TRUE(state_->save(plugin_, out.abi()));
    return out.bytes();
  }
  bool load(std::vector<uint8_t> bytes, uint64_t piece = 0) const {
    // `bytes` is this call's own copy and is moved into the stream, so a caller can load the same
    // vector several times.
    ClapInStream in(std::move(bytes), piece);
    return state_->load(plugin_, in.abi());
  }
  const RecordingHost& host() const { return host_; }
  void start() const {
    // CLAP wants activate() before start_processing(). The block limit set here is 1024 frames, so
    // process() must not be called with more.
    EXPECT_TRUE(plugin_->activate(plugin_, 48000.0, 1, 1024));
    EXPECT_TRUE(plugin_->start_processing(plugin_));
  }
  // One block; the left channel.
  std::vector<float> process(uint32_t frames, const ClapEventList& events) const {
    // The plug-in writes both channels, so both need a buffer of `frames` samples even though just
    // the left one is returned.
    std::vector<float> left(frames), right(frames);
    float* channels[2] = {left.data(), right.data()};
    EXPECT_EQ(process_output_port(*plugin_, frames, channels, events.abi()), abi::CLAP_PROCESS_CONTINUE);
    return left;
  }

 private:
  // Has to outlive the plug-in, which keeps a pointer into it.
  RecordingHost host_;
  const abi::clap_plugin* plugin_ = nullptr;
  const abi::clap_plugin_params* params_ = nullptr;
  const abi::clap_plugin_state* state_ = nullptr;
};

class ClapParametersTest : public ClapLibrarySuite {
 protected:
  // Keyed by text id. Parameters outside the main and matrix set are left out, and an expected id
  // the plug-in does not list is simply missing from the map.
  static std::map<std::string, abi::clap_param_info> infos_by_id(const ClapInstance& instance) {
    std::map<std::string, abi::clap_param_info> by_id;
    for (const abi::clap_param_info& info : instance.infos()) {
      for (const std::string& id : testing::main_and_matrix_ids()) {
        // The host's list carries just the numeric id, so each text id is hashed and compared to
        // find its name.
        if (info.id == framework::numeric_parameter_id(id)) by_id[id] = info;
      }
    }
    return by_id;
  }
};

TEST_F(ClapParametersTest, ListsEveryMainAndMatrixParameterInOrderWithHashedIds) {
  ClapInstance instance(*library_);
  const std::vector<std::string> ids = testing::main_and_matrix_ids();
  const std::vector<abi::clap_param_info> infos = instance.infos();
  std::vector<uint32_t> listed;
  for (const abi::clap_param_info& info : infos) listed.push_back(info.id);
  ASSERT_GE(infos.size(), ids.size());
  EXPECT_EQ(infos.front().id, framework::numeric_parameter_id("preset"));
  EXPECT_EQ(infos[2].id, framework::numeric_parameter_id("slider_1"));
  EXPECT_EQ(infos.back().id, framework::numeric_parameter_id("pedal_hold"));
  // For each expected id its position in the host's list, or empty when it is absent.
  const std::vector<std::optional<size_t>> indices = testing::main_and_matrix_indices(listed);
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(ids[i]);
    ASSERT_TRUE(indices[i]);
    // Strictly rising, not consecutive: other parameters may stand between the expected ones, but
    // no two ids may share a position.
    EXPECT_TRUE(i == 0 || *indices[i] > *indices[i - 1]) << "in the host's order";
    const abi::clap_param_info& info = infos[*indices[i]];
    EXPECT_EQ(info.cookie, nullptr);
    // These three ids must lack the automatable flag and the rest must have it; the comparison
    // below checks both directions at once.
    const bool non_automatable = ids[i] == "preset" || ids[i] == "model" || ids[i] == "octave";
    EXPECT_EQ((info.flags & abi::CLAP_PARAM_IS_AUTOMATABLE) == 0, non_automatable);
    EXPECT_EQ(info.flags & (abi::CLAP_PARAM_IS_HIDDEN | abi::CLAP_PARAM_IS_BYPASS | abi::CLAP_PARAM_IS_READONLY), 0u);
  }
  // Covers the whole list, including parameters outside the main and matrix set, and compares
  // exactly.
  for (const abi::clap_param_info& info : infos) {
    EXPECT_EQ(instance.value(info.id), info.default_value) << info.name << ": a fresh instance holds the defaults";
  }
}

TEST_F(ClapParametersTest, RepresentativeRowsHaveTheirNameGroupRangeDefaultFlagsAndText) {
  ClapInstance instance(*library_);
  const auto by_id = infos_by_id(instance);
  for (const ExpectedRow& row : testing::representative_rows()) {
    SCOPED_TRACE(row.id);
    // at() throws when the plug-in does not list the id, so a missing row fails the test instead
    // of comparing an empty info.
    const abi::clap_param_info& info = by_id.at(row.id);
    EXPECT_STREQ(info.name, row.name);
    EXPECT_STREQ(info.module, row.group);
    EXPECT_NEAR(info.min_value, row.min, 1e-6);
    EXPECT_NEAR(info.max_value, row.max, 1e-6);
    EXPECT_NEAR(info.default_value, row.default_plain, 1e-6);
    // Whatever is not a float counts as stepped, so an enum row must carry both the stepped and
    // the enum flag.
    const bool stepped = row.kind != Kind::Float;
    EXPECT_EQ((info.flags & abi::CLAP_PARAM_IS_STEPPED) != 0, stepped);
    EXPECT_EQ((info.flags & abi::CLAP_PARAM_IS_ENUM) != 0, row.kind == Kind::Enum);
    EXPECT_EQ((info.flags & abi::CLAP_PARAM_IS_AUTOMATABLE) != 0, row.automatable);
    EXPECT_EQ(instance.text(info.id, info.default_value), testing::text_with_unit(row.default_text, row.unit));
  }
  // Texts at chosen values other than the defaults checked above, looked up through the same map.
  for (const testing::ExpectedText& edge : testing::edge_texts()) {
    SCOPED_TRACE(std::string(edge.id) + " at " + std::to_string(edge.plain));
    EXPECT_EQ(instance.text(by_id.at(edge.id).id, edge.plain), testing::text_with_unit(edge.text, edge.unit));
  }
}

TEST_F(ClapParametersTest, EveryValueTextParsesBackToTheSameValue) {
  ClapInstance instance(*library_);
  for (const abi::clap_param_info& info : instance.infos()) {
    SCOPED_TRACE(info.name);
    // A continuous parameter is tried at these three values. A stepped one is also tried at each
    // whole step: a range of 0 to 3 adds 0, 1, 2 and 3, so its ends and default are simply tried
    // twice.
    std::vector<double> values{info.min_value, info.default_value, info.max_value};
    if ((info.flags & abi::CLAP_PARAM_IS_STEPPED) != 0) {
      for (double v = info.min_value; v <= info.max_value; v += 1.0) values.push_back(v);
    }
    for (const double value : values) {
      const std::optional<std::string> text = instance.text(info.id, value);
      // Must stop here on failure, as the text is dereferenced next.
      ASSERT_TRUE(text);
      SCOPED_TRACE(*text);
      // Exact equality: a text that rounds its value so far that parsing gives another double
      // fails.
      EXPECT_EQ(instance.parse(info.id, *text), value);
    }
  }
}

TEST_F(ClapParametersTest, UnknownIdsAndTextsThatDoNotParseGiveNothing) {
  ClapInstance instance(*library_);
  const abi::clap_id gain = framework::numeric_parameter_id("gain");
  EXPECT_FALSE(instance.parse(gain, "loud"));
  // 12345 stands for an id that no parameter has; the test depends on no id hashing to it.
  EXPECT_FALSE(instance.text(12345, 0.5));
  EXPECT_FALSE(instance.parse(12345, "0.5"));
  EXPECT_FALSE(instance.text(gain, std::nan("")));
}

TEST_F(ClapParametersTest, AGainChangeAtSample37ActsFromSample37) {
  ClapInstance plain(*library_);
  ClapInstance changed(*library_);
  ClapEventList note;
  note.add(note_event(abi::CLAP_EVENT_NOTE_ON, 0, 60, 1.0));
  // Both instances play the same note through the same first block, so they enter the second block
  // in the same state and a difference there can come only from the gain event.
  for (const ClapInstance* instance : {&plain, &changed}) {
    instance->start();
    instance->process(1024, note);
  }
  ClapEventList change;
  // The time counts from the start of the block it is sent with, so this is sample 37 of the 128
  // below.
  change.add(param_value_event(37, framework::numeric_parameter_id("gain"), 0.001));
  const std::vector<float> reference = plain.process(128, ClapEventList{});
  const std::vector<float> output = changed.process(128, change);
  // Samples 0 to 36 must be bit-for-bit the same sound; an event applied at the block's start
  // would show up here.
  for (size_t i = 0; i < 37; ++i) ASSERT_EQ(output[i], reference[i]) << "sample " << i;
  size_t first_difference = 37;
  while (first_difference < output.size() && output[first_difference] == reference[first_difference]) {
    ++first_difference;
  }
  // 37, 38 and 39 pass, because the first step of a glide can be too small to alter a sample. If
  // nothing differs, the loop ends at 128 and this fails.
  EXPECT_LT(first_difference, 40u) << "the gain glides down from sample 37";
  // By the last sample the lowered gain must not be louder than the reference. The slack lets the
  // strict comparison pass when both are zero.
  EXPECT_LT(std::fabs(output.back()), std::fabs(reference.back()) + 1e-9f);
}

// Every parameter away from its default, off its grid where it has none.
void change_every_parameter(const ClapInstance& instance) {
  ClapEventList events;
  const std::vector<abi::clap_param_info> infos = instance.infos();
  for (const abi::clap_param_info& info : infos) {
    const bool stepped = (info.flags & abi::CLAP_PARAM_IS_STEPPED) != 0;
    // A stepped parameter goes to its maximum, or to its minimum if the maximum is already the
    // default: in a range of 0 to 3, default 1 gives 3 and default 3 gives 0. A continuous one
    // goes 37.19 % up its range, so 0 to 10 gives 3.719.
    const double value = stepped ? (info.default_value == info.max_value ? info.min_value : info.max_value)
                                 : info.min_value + 0.3719 * (info.max_value - info.min_value);
    events.add(param_value_event(0, info.id, value));
  }
  // Needs no activate() or process(): the events reach the plug-in through the params extension
  // alone.
  instance.flush(events);
}

TEST_F(ClapParametersTest, FlushSetsValuesAndSaveThenLoadInAFreshInstanceRestoresEveryBit) {
  ClapInstance source(*library_);
  const std::vector<uint64_t> defaults = source.value_bits();
  change_every_parameter(source);
  const std::vector<uint64_t> changed = source.value_bits();
  // Without this, a parameter still at its default would match in a fresh instance even if load()
  // had skipped it.
  for (size_t i = 0; i < changed.size(); ++i) EXPECT_NE(changed[i], defaults[i]) << "row " << i;

  const std::vector<uint8_t> bytes = source.save();
  ASSERT_GE(bytes.size(), 8u);
  uint64_t length = 0;
  // Byte i has the weight 256 to the power i: the bytes 0x2C, 0x01 and then zeros give 44 + 256 =
  // 300. The length does not count its own 8 bytes.
  for (int i = 0; i < 8; ++i) length |= static_cast<uint64_t>(bytes[static_cast<size_t>(i)]) << (8 * i);
  EXPECT_EQ(length, bytes.size() - 8) << "an 8-byte little-endian length, then the JSON";
  const std::string json(bytes.begin() + 8, bytes.end());
  EXPECT_NE(json.find("\"version\":\"0.1.0\""), std::string::npos) << json;

  // The result must not depend on how the stream hands out its bytes; each setting gets a fresh
  // instance, so nothing remains from the load before.
  for (const uint64_t piece : {uint64_t{0}, uint64_t{1}, uint64_t{7}}) {
    SCOPED_TRACE(piece);
    ClapInstance fresh(*library_);
    ASSERT_TRUE(fresh.load(bytes, piece));
    EXPECT_EQ(fresh.value_bits(), changed);
    // Exactly one request, and for values only.
    EXPECT_EQ(fresh.host().rescans, std::vector<uint32_t>{abi::CLAP_PARAM_RESCAN_VALUES});
    EXPECT_EQ(fresh.host().dirty_marks, 0) << "the host brought this state itself";
    // Saving again gives the same bytes, so neither values nor layout drift over a save and load.
    EXPECT_EQ(fresh.save(), bytes);
  }
}

// A state of the given JSON text, with its true length in front.
std::vector<uint8_t> framed(const std::string& json) {
  std::vector<uint8_t> bytes(8);
  // Lowest byte first, the reverse of the reading loop above: 300 becomes 44, 1 and six zeros. The
  // size is widened to 64 bits first, so shifts of up to 56 are valid even where size_t is
  // narrower.
  for (size_t i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(json.size()) >> (8 * i));
  bytes.insert(bytes.end(), json.begin(), json.end());
  return bytes;
}

TEST_F(ClapParametersTest, BadStatesAreRejectedWithNothingChanged) {
  // Serves twice: the truncated cases are cut from it, and at the end it must load, which shows
  // that the cases fail for their defect and not for the shared frame.
  const std::vector<uint8_t> good = framed(R"({"version":"0.1.0","params":{"gain":{"f32":2.0}},"fields":{}})");
  std::vector<uint8_t> huge(8, 0);
  // Byte 2 counts in units of 65536, so 0x10 makes 16 * 65536 = 1048576, and the 1 in byte 0 takes
  // it just past the limit.
  huge[2] = 0x10;  // 1 MiB + 1 declared
  huge[0] = 1;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // The cut text keeps its full length in front, so the stream ends 5 bytes early; the cut length
  // has 5 of its 8 bytes. 1e400 is beyond even a double, whose largest value is about 1.8e308.
  const Case cases[] = {
      {"not JSON", framed("version 0.1.0")},
      {"truncated text", std::vector<uint8_t>(good.begin(), good.end() - 5)},
      {"truncated length", std::vector<uint8_t>(good.begin(), good.begin() + 5)},
      {"empty stream", {}},
      {"declares more than 1 MiB", huge},
      {"params is an array", framed(R"({"version":"0.1.0","params":[],"fields":{}})")},
      {"gain is a bool", framed(R"({"version":"0.1.0","params":{"gain":{"bool":true}},"fields":{}})")},
      {"gain overflows", framed(R"({"version":"0.1.0","params":{"gain":{"f32":1e400}},"fields":{}})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClapInstance instance(*library_);
    // Values away from their defaults make a partial load visible, and also a failed load that
    // resets the instance.
    change_every_parameter(instance);
    const std::vector<uint64_t> before = instance.value_bits();
    EXPECT_FALSE(instance.load(c.bytes));
    EXPECT_EQ(instance.value_bits(), before);
    // A rejected state must not make the host read the values again.
    EXPECT_TRUE(instance.host().rescans.empty());
  }
  ClapInstance instance(*library_);
  ASSERT_TRUE(instance.load(good)) << "the good neighbour of the cases loads";
  // 2.0 is exact as a float and as a double, so no tolerance is needed.
  EXPECT_EQ(instance.value(framework::numeric_parameter_id("gain")), 2.0);
}

}  // namespace
}  // namespace plugin_host

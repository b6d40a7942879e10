// The built bundle's parameters, units and component state as a VST3 host sees them.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/clap/abi/state.h"
#include "framework/params/parameter_id.h"
#include "framework/vst3/abi/iunit_info.h"
#include "framework/vst3/text.h"
#include "tests/host/main_parameter_rows.h"
#include "tests/host/vst3_bundle_fixture.h"
#include "tools/plugin-host/clap/library.h"
#include "tools/plugin-host/clap/streams.h"
#include "tools/plugin-host/vst3/instance.h"

namespace plugin_host {
namespace {

using testing::ExpectedRow;
using testing::Kind;
namespace clap_abi = framework::clap;

// Must match the number of hidden rows at the end of the controller's list; product_infos() cuts
// off this many, and the first test splits the list at the same point.
constexpr size_t kProxyRows = 8;

// Reads an instance only through its VST3 interfaces. The helpers take the instance as an
// argument, so a test can hold two and compare them.
class Vst3ParametersTest : public Vst3BundleTest {
 protected:
  static std::vector<vst3::ParameterInfo> infos(Vst3Instance& instance) {
    std::vector<vst3::ParameterInfo> result(static_cast<size_t>(instance.controller().getParameterCount()));
    for (size_t i = 0; i < result.size(); ++i) {
      // EXPECT, not ASSERT, because the helper returns a value; a row that fails is recorded and
      // stays zeroed while the rest are still read.
      EXPECT_EQ(instance.controller().getParameterInfo(static_cast<int32_t>(i), result[i]), vst3::kResultOk);
    }
    return result;
  }
  // Finds rows by turning each known text id into its numeric id and comparing. An id without a
  // row is left out of the map, so callers that use at() throw for it.
  static std::map<std::string, vst3::ParameterInfo> infos_by_id(Vst3Instance& instance) {
    std::map<std::string, vst3::ParameterInfo> by_id;
    for (const vst3::ParameterInfo& info : infos(instance)) {
      for (const std::string& id : testing::main_and_matrix_ids()) {
        if (info.id == framework::numeric_parameter_id(id)) by_id[id] = info;
      }
    }
    return by_id;
  }
  // The product's parameters: every row but the proxies at the end.
  static std::vector<vst3::ParameterInfo> product_infos(Vst3Instance& instance) {
    std::vector<vst3::ParameterInfo> all = infos(instance);
    // Relies on the proxies being the last rows, and on at least kProxyRows rows being present, as
    // the subtraction is unsigned.
    all.resize(all.size() - kProxyRows);
    return all;
  }
  // The product's values, normalized, as bit patterns.
  static std::vector<uint64_t> value_bits(Vst3Instance& instance) {
    std::vector<uint64_t> bits;
    for (const vst3::ParameterInfo& info : product_infos(instance)) {
      // Bit patterns make the comparison stricter than == on doubles: 0.0 and -0.0 differ, and a
      // NaN equals itself.
      bits.push_back(std::bit_cast<uint64_t>(instance.controller().getParamNormalized(info.id)));
    }
    return bits;
  }
  // Every product parameter away from its default, off any grid.
  static void change_every_parameter(Vst3Instance& instance) {
    for (const vst3::ParameterInfo& info : product_infos(instance)) {
      // Goes to the far side of 0.5, so the requested value is at least 0.4372 away from the
      // current one: 0.5 becomes 0.9372, 0.8 becomes 0.0372.
      const double value = instance.controller().getParamNormalized(info.id) > 0.5 ? 0.0372 : 0.9372;
      EXPECT_EQ(instance.controller().setParamNormalized(info.id, value), vst3::kResultOk) << info.id;
    }
  }
  // The group path of a unit, from its chain of parents.
  static std::string unit_path(vst3::IUnitInfo& units, vst3::UnitID id) {
    std::map<vst3::UnitID, vst3::UnitInfo> by_id;
    for (int32_t i = 0; i < units.getUnitCount(); ++i) {
      vst3::UnitInfo info{};
      EXPECT_EQ(units.getUnitInfo(i, info), vst3::kResultOk);
      by_id[info.id] = info;
    }
    std::string path;
    // Climbs from the unit to the root, whose own name is left out, so the root itself gives an
    // empty path. The depth limit ends the walk even if the parents form a loop.
    for (size_t depth = 0; id != vst3::kRootUnitId && depth < by_id.size(); ++depth) {
      const vst3::UnitInfo& unit = by_id.at(id);
      // Parents are found after their children, so each name goes in front: first "Mod slot 1",
      // then "Mod matrix/Mod slot 1".
      path = utf8(unit.name, 128) + (path.empty() ? "" : "/" + path);
      id = unit.parentUnitId;
    }
    return path;
  }
};

TEST_F(Vst3ParametersTest, ListsTheMainAndMatrixParametersThenTheProxiesWithUniqueIds) {
  auto instance = create_instance();
  const std::vector<vst3::ParameterInfo> all = infos(*instance);
  const std::vector<std::string> ids = testing::main_and_matrix_ids();
  ASSERT_GE(all.size(), ids.size() + kProxyRows);
  const size_t product_rows = all.size() - kProxyRows;
  std::set<vst3::ParamID> seen;
  std::vector<uint32_t> listed;
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_TRUE(seen.insert(all[i].id).second) << "id of row " << i << " repeats";
    EXPECT_EQ(all[i].id & 0x80000000u, 0u) << "the top bit is the host's";
    // Proxies carry the hidden flag and no other, so they are not automatable. They are also kept
    // out of the comparison with the defaults.
    if (i >= product_rows) {
      EXPECT_EQ(all[i].flags, vst3::ParameterInfo::kIsHidden) << "proxy row " << i;
      continue;
    }
    listed.push_back(all[i].id);
    EXPECT_EQ(instance->controller().getParamNormalized(all[i].id), all[i].defaultNormalizedValue);
  }
  // Pins the border between product rows and proxies: with a wrong kProxyRows the last listed row
  // would be a different one.
  EXPECT_EQ(listed.back(), framework::numeric_parameter_id("pedal_hold"));
  // The indices count within listed, but they fit all as well, because listed holds the first
  // product_rows rows in the same order.
  const std::vector<std::optional<size_t>> indices = testing::main_and_matrix_indices(listed);
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(ids[i]);
    ASSERT_TRUE(indices[i]);
    // Only the relative order counts; other rows may stand between two of these.
    EXPECT_TRUE(i == 0 || *indices[i] > *indices[i - 1]) << "in the host's order";
    const bool non_automatable = ids[i] == "preset" || ids[i] == "model" || ids[i] == "octave";
    EXPECT_EQ((all[*indices[i]].flags & vst3::ParameterInfo::kCanAutomate) == 0, non_automatable);
    EXPECT_EQ(all[*indices[i]].flags & vst3::ParameterInfo::kIsHidden, 0);
  }
}

TEST_F(Vst3ParametersTest, RepresentativeRowsHaveTheirTitleUnitStepsDefaultFlagsUnitAndText) {
  auto instance = create_instance();
  void* obj = nullptr;
  // queryInterface hands over a counted reference, which the release() at the end of the test
  // gives back.
  ASSERT_EQ(instance->component().queryInterface(vst3::IUnitInfo::iid.data(), &obj), vst3::kResultOk);
  auto* units = static_cast<vst3::IUnitInfo*>(obj);
  const auto by_id = infos_by_id(*instance);
  vst3::IEditController& controller = instance->controller();
  for (const ExpectedRow& row : testing::representative_rows()) {
    SCOPED_TRACE(row.id);
    const vst3::ParameterInfo& info = by_id.at(row.id);
    EXPECT_EQ(utf8(info.title, 128), row.name);
    // The expected unit may start with a space that separates it from the number, as " dB" would;
    // the VST3 field must come without it. An empty unit stays empty.
    const std::string unit = row.unit[0] == ' ' ? row.unit + 1 : row.unit;
    EXPECT_EQ(utf8(info.units, 128), unit);
    // VST3 counts steps, not values: a range of 0 to 2 has three values and a stepCount of 2,
    // while 0 marks a continuous parameter.
    const int32_t steps = row.kind == Kind::Float ? 0 : static_cast<int32_t>(row.max - row.min);
    EXPECT_EQ(info.stepCount, steps);
    EXPECT_EQ((info.flags & vst3::ParameterInfo::kIsList) != 0, row.kind == Kind::Enum);
    EXPECT_EQ((info.flags & vst3::ParameterInfo::kCanAutomate) != 0, row.automatable);
    EXPECT_EQ(unit_path(*units, info.unitId), row.group);
    EXPECT_NEAR(controller.normalizedParamToPlain(info.id, info.defaultNormalizedValue), row.default_plain, 1e-5);
    EXPECT_NEAR(controller.normalizedParamToPlain(info.id, 0.0), row.min, 1e-6);
    EXPECT_NEAR(controller.normalizedParamToPlain(info.id, 1.0), row.max, 1e-5);
    vst3::String128 text{};
    ASSERT_EQ(controller.getParamStringByValue(info.id, info.defaultNormalizedValue, text), vst3::kResultOk);
    EXPECT_EQ(utf8(text, 128), row.default_text) << "the host adds the units field itself";
  }
  // Checks one point in both directions, 0.5 to 1.25 and back, compared as floats with a few units
  // in the last place to spare.
  const vst3::ParamID sharp = framework::numeric_parameter_id("c_sharp_shift");
  EXPECT_FLOAT_EQ(static_cast<float>(controller.normalizedParamToPlain(sharp, 0.5)), 1.25f);
  EXPECT_FLOAT_EQ(static_cast<float>(controller.plainParamToNormalized(sharp, 1.25)), 0.5f);
  for (const testing::ExpectedText& edge : testing::edge_texts()) {
    SCOPED_TRACE(std::string(edge.id) + " at " + std::to_string(edge.plain));
    const vst3::ParamID id = framework::numeric_parameter_id(edge.id);
    vst3::String128 text{};
    // The table gives plain values, but the controller formats normalized ones, so each value is
    // converted first.
    ASSERT_EQ(controller.getParamStringByValue(id, controller.plainParamToNormalized(id, edge.plain), text),
              vst3::kResultOk);
    EXPECT_EQ(utf8(text, 128), edge.text);
  }
  units->release();
}

TEST_F(Vst3ParametersTest, UnitsFormATreeOfTheGroupPaths) {
  auto instance = create_instance();
  void* obj = nullptr;
  ASSERT_EQ(instance->component().queryInterface(vst3::IUnitInfo::iid.data(), &obj), vst3::kResultOk);
  auto* units = static_cast<vst3::IUnitInfo*>(obj);
  // At least the root, 6 sliders, 7 tabs, 5 boosters, the matrix and its 2 slots.
  ASSERT_GE(units->getUnitCount(), 1 + 6 + 7 + 5 + 1 + 2);
  std::set<vst3::UnitID> ids;
  for (int32_t i = 0; i < units->getUnitCount(); ++i) {
    vst3::UnitInfo info{};
    ASSERT_EQ(units->getUnitInfo(i, info), vst3::kResultOk);
    EXPECT_TRUE(ids.insert(info.id).second);
    // Row 0 must have no parent; the parent of a later row is looked up among the ids collected so
    // far.
    EXPECT_TRUE(i == 0 ? info.parentUnitId == vst3::kNoParentUnitId : ids.count(info.parentUnitId) == 1)
        << "a parent comes before its children";
  }
  for (const auto& [id, info] : infos_by_id(*instance)) {
    const std::string path = unit_path(*units, info.unitId);
    if (id.starts_with("mod_")) {
      // The last character of the id is the slot number, so an id ending in 2 must lie in "Mod
      // matrix/Mod slot 2". This holds for one-digit slots.
      EXPECT_EQ(path, "Mod matrix/Mod slot " + id.substr(id.size() - 1)) << id;
    }
  }
  units->release();
}

TEST_F(Vst3ParametersTest, EveryValueTextParsesBackToTheSameValue) {
  auto instance = create_instance();
  vst3::IEditController& controller = instance->controller();
  for (const vst3::ParameterInfo& info : product_infos(*instance)) {
    SCOPED_TRACE(utf8(info.title, 128));
    std::vector<double> values{0.0, info.defaultNormalizedValue, 1.0};
    // Adds the inner steps of a stepped parameter: a stepCount of 3 gives 1/3 and 2/3. A
    // continuous one has stepCount 0 and is tested at its ends and default only.
    for (int32_t step = 1; step < info.stepCount; ++step) values.push_back(static_cast<double>(step) / info.stepCount);
    for (const double normalized : values) {
      vst3::String128 text{};
      ASSERT_EQ(controller.getParamStringByValue(info.id, normalized, text), vst3::kResultOk);
      SCOPED_TRACE(utf8(text, 128));
      // Starts outside 0..1, a value that no valid parse gives.
      vst3::ParamValue parsed = -1.0;
      ASSERT_EQ(controller.getParamValueByString(info.id, text, parsed), vst3::kResultOk);
      // Compared exactly, but on the plain scale, so two normalized numbers that stand for the
      // same plain value count as equal.
      EXPECT_EQ(controller.normalizedParamToPlain(info.id, parsed), controller.normalizedParamToPlain(info.id, normalized));
    }
  }
}

TEST_F(Vst3ParametersTest, ComponentStateIsTheClapStateAndRestoresEveryBitInAFreshInstance) {
  auto source = create_instance();
  change_every_parameter(*source);
  const std::vector<uint64_t> changed = value_bits(*source);
  const std::vector<uint8_t> bytes = source->save_state().value();
  // More than the 8 bytes of the length prefix, so there is a body too.
  ASSERT_GT(bytes.size(), 8u);

  MemoryStream controller_state;
  EXPECT_EQ(source->controller().getState(&controller_state), vst3::kResultOk);
  // The controller writes nothing of its own; the component's state carries all the values.
  EXPECT_TRUE(controller_state.bytes().empty());

  auto fresh = create_instance();
  ComponentHandler handler;
  ASSERT_EQ(fresh->controller().setComponentHandler(&handler), vst3::kResultOk);
  ASSERT_TRUE(fresh->load_state(bytes));
  EXPECT_EQ(value_bits(*fresh), changed);
  EXPECT_TRUE(handler.restarts.empty()) << "the host that loads a state reads the values again itself";
  // Saving again must give the same bytes, so writing a state has to be deterministic and loading
  // must lose nothing.
  EXPECT_EQ(fresh->save_state(), bytes);
  // The handler is declared after the instance and so destroyed before it; the controller has to
  // let go of it first. One remaining reference shows that it did.
  fresh->controller().setComponentHandler(nullptr);
  EXPECT_EQ(handler.references(), 1u);

  // The CLAP instance of the same library, given these bytes, has the same values and saves them back.
  std::string error;
  auto library = ClapLibrary::open(VORNIKEL_CLAP_FILE, error);
  ASSERT_NE(library, nullptr) << error;
  const clap_abi::clap_plugin_factory* factory = library->plugin_factory();
  // The least a plugin can be given: no host extensions, and requests that do nothing. It is
  // static, so it outlives the plugin that keeps a pointer to it.
  static const clap_abi::clap_host host{
      .clap_version = clap_abi::CLAP_VERSION, .host_data = nullptr, .name = "host test", .vendor = "", .url = "",
      .version = "1", .get_extension = [](const clap_abi::clap_host*, const char*) -> const void* { return nullptr; },
      .request_restart = [](const clap_abi::clap_host*) {}, .request_process = [](const clap_abi::clap_host*) {},
      .request_callback = [](const clap_abi::clap_host*) {}};
  const clap_abi::clap_plugin* clap = factory->create_plugin(factory, &host, "com.quistrane.vornikel");
  // CLAP requires init() to succeed before the plugin is asked for its extensions.
  ASSERT_TRUE(clap->init(clap));
  const auto* state =
      static_cast<const clap_abi::clap_plugin_state*>(clap->get_extension(clap, clap_abi::CLAP_EXT_STATE));
  ClapInStream in(bytes);
  EXPECT_TRUE(state->load(clap, in.abi()));
  ClapOutStream out;
  EXPECT_TRUE(state->save(clap, out.abi()));
  EXPECT_EQ(out.bytes(), bytes);
  // The plugin's code lives in the library, so it must be destroyed while library is still in
  // scope.
  clap->destroy(clap);
}

TEST_F(Vst3ParametersTest, BadStatesAreRejectedWithNothingChangedAndNoRestart) {
  auto instance = create_instance();
  // Moves everything off the defaults first, so that a failed load which resets the parameters
  // would show up as a change.
  change_every_parameter(*instance);
  const std::vector<uint64_t> before = value_bits(*instance);
  ComponentHandler handler;
  ASSERT_EQ(instance->controller().setComponentHandler(&handler), vst3::kResultOk);
  // Puts the length in front as 8 bytes, lowest first: "[1, 2" has 5 characters and becomes 05,
  // seven zero bytes, then the text, 13 bytes in all.
  const auto framed = [](const std::string& json) {
    std::vector<uint8_t> bytes(8);
    for (size_t i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(json.size()) >> (8 * i));
    bytes.insert(bytes.end(), json.begin(), json.end());
    return bytes;
  };
  const std::vector<uint8_t> good = framed(R"({"version":"0.1.0","params":{"gain":{"f32":2.0}},"fields":{}})");
  // Little-endian 0x100001, which is 1048577 or one byte more than 1 MiB, with no body behind it.
  const std::vector<uint8_t> huge{1, 0, 0x10, 0, 0, 0, 0, 0};
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // "truncated" keeps the prefix of the good state but lacks its last byte. "wrong shape" gives
  // gain a bare number instead of the {"f32": ...} object, and -1e999 is valid JSON that is too
  // large for a double.
  const Case cases[] = {
      {"not JSON", framed("[1, 2")},
      {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"declares more than 1 MiB", huge},
      {"wrong shape", framed(R"({"version":"0.1.0","params":{"gain":2.0},"fields":{}})")},
      {"wrong type", framed(R"({"version":"0.1.0","params":{"octave":{"string":"up"}},"fields":{}})")},
      {"not finite", framed(R"({"version":"0.1.0","params":{"gain":{"f32":-1e999}},"fields":{}})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStream stream(c.bytes);
    EXPECT_NE(instance->component().setState(&stream), vst3::kResultOk);
    // The instance is shared by all cases, so a change left by one would also fail those after it.
    EXPECT_EQ(value_bits(*instance), before);
  }
  EXPECT_TRUE(handler.restarts.empty());
  instance->controller().setComponentHandler(nullptr);
}

}  // namespace
}  // namespace plugin_host

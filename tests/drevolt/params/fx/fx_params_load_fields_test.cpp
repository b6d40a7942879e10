#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "drevolt/params/fx/fx_params.h"
#include "tests/drevolt/params/fx/fx_params_fixture.h"
#include "tests/framework/params/parameter_fixture.h"

namespace drevolt {
namespace {

using framework::testing::LogCapture;
using framework::testing::unknown_field;
using testing::kPluginFxOrder;

// The logged fields in order, each with its target; every line must be a trace line.
std::vector<std::pair<std::string, std::string>> logged_fields(const LogCapture& log) {
  std::vector<std::pair<std::string, std::string>> lines;
  for (const auto& line : log.lines) {
    EXPECT_EQ(line.level, framework::log::Level::Trace);
    lines.emplace_back(line.target, line.message);
  }
  return lines;
}

std::pair<std::string, std::string> fx_line(std::string_view key) {
  return {"drevolt::params::fx", unknown_field(key)};
}

TEST(FxParamsLoadFieldsTest, AGroupsKeyReachesTheSetAndThatGroup) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  LogCapture log;
  fx.load_fields({{"filter_x", "1"}});
  EXPECT_EQ(logged_fields(log), (std::vector{fx_line("filter_x"), fx_line("x")}));
}

TEST(FxParamsLoadFieldsTest, AnElementsKeyReachesTheOrderSlotAndThePad) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  LogCapture log;
  fx.load_fields({{"a_3", "1"}});
  EXPECT_EQ(logged_fields(log), (std::vector{fx_line("a_3"), fx_line("a"), fx_line("a")}));
}

// The set logs all its entries first, in key order; then the groups in declaration order, the
// order slots and the pads take theirs.
TEST(FxParamsLoadFieldsTest, RoutesInDeclarationOrderAfterTheSetsOwnEntries) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  LogCapture log;
  fx.load_fields({{"rotary_q_8", ""}, {"dist_y", ""}, {"filter_z", ""}});
  EXPECT_EQ(logged_fields(log), (std::vector{
                                    fx_line("dist_y"),
                                    fx_line("filter_z"),
                                    fx_line("rotary_q_8"),
                                    fx_line("z"),          // filter group
                                    fx_line("y"),          // distortion group
                                    fx_line("q_8"),        // rotary group
                                    fx_line("rotary_q"),   // FX order slot 8
                                    fx_line("rotary_q"),   // FX pad 8
                                }));
}

TEST(FxParamsLoadFieldsTest, ChangesNoParameterAndAnEmptyMapLogsNothing) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  LogCapture log;
  fx.load_fields({});
  EXPECT_TRUE(log.lines.empty());
  fx.load_fields({{"reverb_mix", "0.9"}, {"kind_1", "5"}, {"on", "1"}});
  EXPECT_EQ(fx.reverb.mix.plain(), 0.1f);
  EXPECT_EQ(fx.fx_order[0].kind.value(), 1);
  EXPECT_FALSE(fx.filter.on.value());
  EXPECT_EQ(fx.save_fields().size(), 0u);
}

}  // namespace
}  // namespace drevolt

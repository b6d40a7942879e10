/*
 * Checks that an effect set survives a trip through the saved text. Parameter services wrap a set
 * and give the rows that saving reads and loading writes. One test changes every parameter, saves,
 * loads into a second set and compares the two, while the other looks at the text itself.
 */
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "drevolt/params/fx/fx_params.h"
#include "framework/params/parameter_services.h"
#include "framework/state/saved_state.h"
#include "tests/drevolt/params/fx/fx_params_fixture.h"

namespace drevolt {
namespace {

using framework::ParameterRow;
using testing::kPluginFxOrder;

// A value other than the default: one from inside the range, or the opposite end.
float changed_value(const framework::Parameter& p) {
  // Discrete parameters may round 0.37 back to their default. A switch that is off by default and
  // rounds to off is then sent to the far end, which is on.
  const float inside = p.unnormalize(0.37f);
  return inside != p.default_plain() ? inside : p.unnormalize(p.default_normalized() < 0.5f ? 1.0f : 0.0f);
}

TEST(FxParamsStateTest, EveryChangedValueRestoresBitForBitInAFreshSet) {
  FxParams saved(init_effect_settings(), kPluginFxOrder);
  framework::ParameterServices saved_services(saved);
  for (const ParameterRow& row : saved_services.rows()) {
    SCOPED_TRACE(row.id);
    ASSERT_TRUE(row.ref->set_plain(changed_value(row.ref.parameter())));
    // A value still at its default would match in the fresh set even if loading did nothing.
    ASSERT_NE(row.ref->plain(), row.ref->default_plain());
  }
  const std::string state = framework::save_state(saved_services, "0.1.0");

  FxParams fresh(init_effect_settings(), kPluginFxOrder);
  framework::ParameterServices fresh_services(fresh);
  ASSERT_TRUE(framework::load_state(fresh_services, state));
  ASSERT_EQ(fresh_services.count(), 94u);
  for (size_t i = 0; i < fresh_services.count(); ++i) {
    SCOPED_TRACE(fresh_services.rows()[i].id);
    // Comparing bits also tells 0.0 from -0.0 and catches a change in the last digit that a
    // tolerant comparison would let through.
    EXPECT_EQ(std::bit_cast<uint32_t>(fresh_services.rows()[i].ref->plain()),
              std::bit_cast<uint32_t>(saved_services.rows()[i].ref->plain()));
  }
}

TEST(FxParamsStateTest, EnumsAreSavedByStableId) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  framework::ParameterServices services(fx);
  fx.delay.type.set_plain(static_cast<float>(DelayMode::PingPong));
  fx.chorus.sync.set_plain(static_cast<float>(SyncDivision::Div1_8D));
  const std::string state = framework::save_state(services, "0.1.0");
  // The saved id is neither the enum's number nor its display text: the panel shows "Ping-Pong",
  // the state holds "pingpong".
  EXPECT_NE(state.find(R"("delay_type":{"string":"pingpong"})"), std::string::npos) << state;
  EXPECT_NE(state.find(R"("chorus_sync":{"string":"1_8d"})"), std::string::npos) << state;
  EXPECT_NE(state.find(R"("fields":{})"), std::string::npos) << state;
}

}  // namespace
}  // namespace drevolt

// A parameter change that reaches the instrument outside a block sets its changed flag, under
// both standards, with no process call: a CLAP flush, a VST3 setParamNormalized, a state load.
#include <gtest/gtest.h>

#include "framework/clap/abi/params.h"
#include "framework/clap/abi/state.h"
#include "framework/clap/plugin_factory.h"
#include "framework/params/parameter_id.h"
#include "framework/vst3/abi/icomponent.h"
#include "framework/vst3/abi/iedit_controller.h"
#include "framework/vst3/vst3_factory.h"
#include "src/vornikel_plugin.h"
#include "tests/host/remembering_descriptor.h"
#include "tools/plugin-host/clap/event_list.h"
#include "tools/plugin-host/clap/streams.h"
#include "tools/plugin-host/vst3/host_objects.h"

namespace plugin_host {
namespace {

// The numeric id is derived from the id text, and the CLAP event and the VST3 call below both
// address the parameter by it.
const uint32_t kClickId = framework::numeric_parameter_id("click");

// Reads the value from the product itself rather than through an adapter, so the tests see what
// reached the instrument. The downcast holds only while the product's parameter set is a
// VornikelParams.
float click_of(vornikel::VornikelPlugin& product) {
  auto& params = static_cast<vornikel::VornikelParams&>(product.parameters());
  return params.click.plain();
}

// A host that offers no extensions and ignores every request. It has static storage because a CLAP
// host struct must outlive the plug-ins created with it.
const abi::clap_host kHost{
    .clap_version = abi::CLAP_VERSION, .host_data = nullptr, .name = "test", .vendor = "", .url = "", .version = "1",
    .get_extension = [](const abi::clap_host*, const char*) -> const void* { return nullptr; },
    .request_restart = [](const abi::clap_host*) {}, .request_process = [](const abi::clap_host*) {},
    .request_callback = [](const abi::clap_host*) {}};

TEST(ChangedFlag, ClapFlushAndStateLoadSetItWithoutAProcessCall) {
  framework::clap::PluginFactory factory(remembering_descriptor());
  const abi::clap_plugin* plugin = factory.abi()->create_plugin(factory.abi(), &kHost, remembering_descriptor().id.data());
  ASSERT_TRUE(plugin->init(plugin));
  // Fetches the product behind the plug-in just created. The reference is good only until destroy,
  // so every check on it comes before that call.
  vornikel::VornikelPlugin& product = *take_created_instance();
  const auto& params = *static_cast<const abi::clap_plugin_params*>(plugin->get_extension(plugin, abi::CLAP_EXT_PARAMS));
  const auto& state = *static_cast<const abi::clap_plugin_state*>(plugin->get_extension(plugin, abi::CLAP_EXT_STATE));
  ClapOutStream saved;
  // Saved before any change, so these bytes hold the default click, and loading them later must
  // move the value from 0.75 back to 0.4.
  ASSERT_TRUE(state.save(plugin, saved.abi()));

  // Cleared just before the flush, so that a true flag afterwards can only come from it and not
  // from creation or init.
  product.meters_changed()->store(false);
  ClapEventList events;
  events.add(param_value_event(0, kClickId, 0.75));
  // The plug-in is never activated in this test, so this flush stands alone, with no block to
  // carry the change.
  params.flush(plugin, events.abi(), nullptr);
  EXPECT_TRUE(product.meters_changed()->load());
  EXPECT_EQ(click_of(product), 0.75f);

  // The flush left the flag true; without this reset the check after the load would pass even if
  // the load set nothing.
  product.meters_changed()->store(false);
  ClapInStream in(saved.bytes());
  ASSERT_TRUE(state.load(plugin, in.abi()));
  EXPECT_TRUE(product.meters_changed()->load());
  EXPECT_EQ(click_of(product), 0.4f) << "the saved default";
  plugin->destroy(plugin);
}

TEST(ChangedFlag, Vst3SetParamNormalizedAndStateLoadSetItWithoutAProcessCall) {
  vst3::IPluginFactory* factory = framework::vst3::new_factory(remembering_descriptor());
  void* obj = nullptr;
  ASSERT_EQ(factory->createInstance(remembering_descriptor().vst3_class_id.data(), vst3::IComponent::iid.data(), &obj),
            vst3::kResultOk);
  auto* component = static_cast<vst3::IComponent*>(obj);
  // The product exists as soon as createInstance returns, so it can be fetched before initialize.
  vornikel::VornikelPlugin& product = *take_created_instance();
  ASSERT_EQ(component->initialize(nullptr), vst3::kResultOk);
  // A successful queryInterface adds a reference, which the controller release at the end gives
  // back.
  ASSERT_EQ(component->queryInterface(vst3::IEditController::iid.data(), &obj), vst3::kResultOk);
  auto* controller = static_cast<vst3::IEditController*>(obj);
  MemoryStream saved;
  ASSERT_EQ(component->getState(&saved), vst3::kResultOk);

  product.meters_changed()->store(false);
  // 0.25 is exact in both double and float, so the value can be compared for equality below.
  ASSERT_EQ(controller->setParamNormalized(kClickId, 0.25), vst3::kResultOk);
  EXPECT_TRUE(product.meters_changed()->load());
  EXPECT_EQ(click_of(product), 0.25f);

  product.meters_changed()->store(false);
  MemoryStream stream(saved.bytes());
  ASSERT_EQ(component->setState(&stream), vst3::kResultOk);
  EXPECT_TRUE(product.meters_changed()->load());
  EXPECT_EQ(click_of(product), 0.4f);

  component->terminate();
  // The controller's reference goes first; only then can the component's own release be the last
  // one and return 0. The two zero counts show that neither object is still referenced.
  controller->release();
  EXPECT_EQ(component->release(), 0u);
  EXPECT_EQ(factory->release(), 0u);
}

}  // namespace
}  // namespace plugin_host

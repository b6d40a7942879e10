// Any bytes through the CLAP state load (in short reads of the first byte's size) and the VST3
// component's setState, one long-lived instance of each as a host keeps them: a load either
// succeeds under both standards or fails under both with nothing changed, and afterwards the two
// instances save exactly the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/clap/abi/factory.h"
#include "framework/clap/abi/state.h"
#include "framework/clap/entry.h"
#include "framework/vst3/abi/icomponent.h"
#include "framework/vst3/vst3_factory.h"
#include "src/identity.h"
#include "tools/plugin-host/clap/streams.h"
#include "tools/plugin-host/vst3/host_objects.h"

namespace {

namespace clap = framework::clap;
namespace vst3 = framework::vst3::abi;

const clap::clap_host kHost{
    .clap_version = clap::CLAP_VERSION, .host_data = nullptr, .name = "fuzz", .vendor = "", .url = "", .version = "1",
    .get_extension = [](const clap::clap_host*, const char*) -> const void* { return nullptr; },
    .request_restart = [](const clap::clap_host*) {}, .request_process = [](const clap::clap_host*) {},
    .request_callback = [](const clap::clap_host*) {}};

const clap::clap_plugin* clap_plugin() {
  // Built on the first input and kept. It's initialised but never activated, as saving and loading
  // state need no processing.
  static const clap::clap_plugin* instance = [] {
    clap::entry_init("fuzz");
    const auto* factory = static_cast<const clap::clap_plugin_factory*>(
        clap::entry_get_factory(vornikel::plugin_descriptor(), clap::CLAP_PLUGIN_FACTORY_ID));
    const clap::clap_plugin* p = factory->create_plugin(factory, &kHost, "com.quistrane.vornikel");
    if (p == nullptr || !p->init(p)) std::abort();
    return p;
  }();
  return instance;
}

const clap::clap_plugin_state& clap_state() {
  // Looked up once and kept with the instance. clap_plugin() has run init by then, which CLAP
  // requires before get_extension.
  static const auto* state =
      static_cast<const clap::clap_plugin_state*>(clap_plugin()->get_extension(clap_plugin(), clap::CLAP_EXT_STATE));
  return *state;
}

vst3::IComponent& vst3_component() {
  // Static like the component, and declared before it because the component's initialiser uses it.
  static vst3::IPluginFactory* factory = framework::vst3::new_factory(vornikel::plugin_descriptor());
  static vst3::IComponent* component = [] {
    void* obj = nullptr;
    if (factory == nullptr || factory->createInstance(vornikel::plugin_descriptor().vst3_class_id.data(),
                                                      vst3::IComponent::iid.data(), &obj) != vst3::kResultOk) {
      std::abort();
    }
    auto* c = static_cast<vst3::IComponent*>(obj);
    // The component gets no host context, and must be initialised before its state is read or set.
    if (c->initialize(nullptr) != vst3::kResultOk) std::abort();
    return c;
  }();
  return *component;
}

std::vector<uint8_t> clap_saved() {
  plugin_host::ClapOutStream out;
  if (!clap_state().save(clap_plugin(), out.abi())) std::abort();
  return out.bytes();
}

std::vector<uint8_t> vst3_saved() {
  plugin_host::MemoryStream out;
  if (vst3_component().getState(&out) != vst3::kResultOk) std::abort();
  return out.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte sets the read size, so an empty input has nothing to run. One byte alone still
  // tests an empty state.
  if (size == 0) return 0;
  // A read of 0 bytes means the end of a CLAP stream, so a first byte of 0 becomes 1; a 7 gives
  // reads of at most 7 bytes.
  const uint64_t piece = std::max<uint8_t>(1, data[0]);
  const std::vector<uint8_t> bytes(data + 1, data + size);
  // Taken before either load, as it is the only record of what a refused load must leave in place.
  const std::vector<uint8_t> before = clap_saved();

  plugin_host::ClapInStream clap_stream(bytes, piece);
  const bool clap_loaded = clap_state().load(clap_plugin(), clap_stream.abi());
  // The same bytes without a read size, so a loader that mishandles short reads shows up as a
  // difference between the two.
  plugin_host::MemoryStream vst3_stream(bytes);
  const bool vst3_loaded = vst3_component().setState(&vst3_stream) == vst3::kResultOk;

  if (clap_loaded != vst3_loaded) std::abort();
  const std::vector<uint8_t> after = clap_saved();
  // Covers the CLAP side of a refused load; the comparison below extends it to the VST3 side.
  if (!clap_loaded && after != before) std::abort();
  // Runs after refused loads too. As the instances agree at the end of each input, the next one
  // starts from equal states.
  if (vst3_saved() != after) std::abort();
  return 0;
}

#pragma once
#include <memory>
#include <string>

#include "framework/vst3/abi/iplugin_factory3.h"

namespace plugin_host {

// A loaded VST3 bundle, as a host loads it: the library inside Contents/x86_64-linux, its
// ModuleEntry, and the factory from GetPluginFactory. Dropping it releases the factory, calls
// ModuleExit and unloads the library.
class Vst3Module {
 public:
  // Null, with `error` saying why, when the bundle cannot be loaded.
  static std::unique_ptr<Vst3Module> load(const std::string& bundle_path, std::string& error);
  ~Vst3Module();
  Vst3Module(const Vst3Module&) = delete;
  Vst3Module& operator=(const Vst3Module&) = delete;

  framework::vst3::abi::IPluginFactory& factory() { return *factory_; }
  // The factory's later interfaces, held by the module (null when not offered).
  framework::vst3::abi::IPluginFactory2* factory2() { return factory2_; }
  framework::vst3::abi::IPluginFactory3* factory3() { return factory3_; }

 private:
  Vst3Module() = default;

  void* library_ = nullptr;
  framework::vst3::abi::IPluginFactory* factory_ = nullptr;
  framework::vst3::abi::IPluginFactory2* factory2_ = nullptr;
  framework::vst3::abi::IPluginFactory3* factory3_ = nullptr;
};

// The library path inside a bundle: <bundle>/Contents/x86_64-linux/<bundle name without .vst3>.so
std::string vst3_library_path(const std::string& bundle_path);

}  // namespace plugin_host

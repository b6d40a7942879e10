/*
 * Opens a VST3 bundle's Linux library and gets its plug-in factory, in the order dlopen,
 * ModuleEntry, GetPluginFactory. The module owns the library handle and a reference for each
 * factory interface it obtained. A load that fails midway drops the half-built module, so the
 * destructor must cope with null members.
 */
#include "tools/plugin-host/vst3/module.h"

#include <dlfcn.h>

#include <filesystem>

namespace plugin_host {

namespace vst3 = framework::vst3::abi;

std::string vst3_library_path(const std::string& bundle_path) {
  const std::filesystem::path bundle(bundle_path);
  // A trailing slash leaves the filename empty, so the name then comes from the parent: both
  // "/p/Foo.vst3" and "/p/Foo.vst3/" give "Foo", and the path ends in
  // Contents/x86_64-linux/Foo.so.
  const std::filesystem::path name = bundle.filename().empty() ? bundle.parent_path().stem() : bundle.stem();
  return (bundle / "Contents" / "x86_64-linux" / name).string() + ".so";
}

std::unique_ptr<Vst3Module> Vst3Module::load(const std::string& bundle_path, std::string& error) {
  std::unique_ptr<Vst3Module> module(new Vst3Module());
  const std::string library_path = vst3_library_path(bundle_path);
  // RTLD_NOW makes an unresolved symbol fail here instead of at a later call; RTLD_LOCAL keeps one
  // plug-in's symbols from serving another's.
  module->library_ = dlopen(library_path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module->library_ == nullptr) {
    error = std::string("cannot load ") + library_path + ": " + dlerror();
    return nullptr;
  }
  using ModuleEntry = bool (*)(void*);
  using GetPluginFactory = vst3::IPluginFactory* (*)();
  auto entry = reinterpret_cast<ModuleEntry>(dlsym(module->library_, "ModuleEntry"));
  auto get_factory = reinterpret_cast<GetPluginFactory>(dlsym(module->library_, "GetPluginFactory"));
  if (entry == nullptr || get_factory == nullptr) {
    error = library_path + " lacks ModuleEntry or GetPluginFactory";
    return nullptr;
  }
  if (!entry(module->library_)) {
    error = "ModuleEntry failed";
    return nullptr;
  }
  module->factory_ = get_factory();
  if (module->factory_ == nullptr) {
    error = "GetPluginFactory returned no factory";
    return nullptr;
  }
  module->factory_->queryInterface(vst3::IPluginFactory2::iid.data(), reinterpret_cast<void**>(&module->factory2_));
  module->factory_->queryInterface(vst3::IPluginFactory3::iid.data(), reinterpret_cast<void**>(&module->factory3_));
  return module;
}

Vst3Module::~Vst3Module() {
  // The factory's code is in the library, so its references go back before ModuleExit and dlclose.
  if (factory3_ != nullptr) factory3_->release();
  if (factory2_ != nullptr) factory2_->release();
  if (factory_ != nullptr) factory_->release();
  if (library_ == nullptr) return;
  using ModuleExit = bool (*)();
  // ModuleExit pairs with a successful ModuleEntry, which a factory implies.
  if (auto exit = reinterpret_cast<ModuleExit>(dlsym(library_, "ModuleExit")); exit != nullptr && factory_ != nullptr) {
    exit();
  }
  dlclose(library_);
}

}  // namespace plugin_host

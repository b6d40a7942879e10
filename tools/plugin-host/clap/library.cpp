/*
 * Ties a library's lifetime to its entry's init and deinit. A ClapLibrary is built only once init
 * has succeeded, so the destructor's deinit answers exactly one init; a file that fails earlier
 * has its handle closed on the spot.
 */
#include "tools/plugin-host/clap/library.h"

#include <dlfcn.h>

namespace plugin_host {

std::unique_ptr<ClapLibrary> ClapLibrary::open(const std::string& path, std::string& error) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    error = "cannot load " + path + ": " + dlerror();
    return nullptr;
  }
  const auto* entry = static_cast<const framework::clap::clap_plugin_entry*>(dlsym(handle, "clap_entry"));
  if (entry == nullptr) {
    error = path + " exports no clap_entry";
    dlclose(handle);
    return nullptr;
  }
  if (entry->init == nullptr || !entry->init(path.c_str())) {
    error = path + ": clap_entry init failed";
    dlclose(handle);
    return nullptr;
  }
  return std::unique_ptr<ClapLibrary>(new ClapLibrary(handle, entry));
}

ClapLibrary::~ClapLibrary() {
  // deinit is code inside the library, so it must run before dlclose unmaps it.
  if (entry_->deinit != nullptr) entry_->deinit();
  dlclose(handle_);
}

const framework::clap::clap_plugin_factory* ClapLibrary::plugin_factory() const {
  if (entry_->get_factory == nullptr) return nullptr;
  return static_cast<const framework::clap::clap_plugin_factory*>(
      entry_->get_factory(framework::clap::CLAP_PLUGIN_FACTORY_ID));
}

}  // namespace plugin_host

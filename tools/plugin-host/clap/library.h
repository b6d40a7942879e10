#pragma once
#include <memory>
#include <string>

#include "framework/clap/abi/entry.h"
#include "framework/clap/abi/factory.h"

namespace plugin_host {

// A .clap file opened as a host opens it: dlopen, the exported clap_entry, and its init; the
// destructor calls deinit and closes the library. Instances must be destroyed before.
class ClapLibrary {
 public:
  // Null with `error` set when the file does not load, has no clap_entry, or init refuses.
  static std::unique_ptr<ClapLibrary> open(const std::string& path, std::string& error);
  ~ClapLibrary();
  ClapLibrary(const ClapLibrary&) = delete;
  ClapLibrary& operator=(const ClapLibrary&) = delete;

  const framework::clap::clap_plugin_entry& entry() const { return *entry_; }
  // The plug-in factory, or null when the library has none.
  const framework::clap::clap_plugin_factory* plugin_factory() const;

 private:
  ClapLibrary(void* handle, const framework::clap::clap_plugin_entry* entry) : handle_(handle), entry_(entry) {}

  void* handle_;
  const framework::clap::clap_plugin_entry* entry_;
};

}  // namespace plugin_host

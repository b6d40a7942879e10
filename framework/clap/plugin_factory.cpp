/*
 * Gives the host a C table of function pointers whose calls lead back to the C++ factory object.
 * Each callback passes the table's address to from, which recovers the owner stored beside it, and
 * then forwards to that object. The single descriptor sits at index 0, and creating its id yields
 * a new PluginWrapper whose ABI record goes to the host.
 */
#include "framework/clap/plugin_factory.h"

#include <exception>
#include <string_view>
#include <type_traits>

#include "framework/clap/plugin_wrapper.h"
#include "framework/logging/logger.h"

namespace framework::clap {
namespace {

constexpr const char* kTarget = "clap";

}  // namespace

// The record stores this object's address, so the factory must stay where it was built; the
// deleted copy operations ensure that.
PluginFactory::PluginFactory(const PluginDescriptor& descriptor)
    : descriptor_(descriptor),
      texts_(descriptor),
      record_{.abi = {.get_plugin_count = [](const clap_plugin_factory* factory) noexcept -> uint32_t {
                        return from(factory, "get_plugin_count") != nullptr ? 1 : 0;
                      },
                      .get_plugin_descriptor = [](const clap_plugin_factory* factory, uint32_t index) noexcept
                          -> const clap_plugin_descriptor* {
                        const PluginFactory* self = from(factory, "get_plugin_descriptor");
                        return self != nullptr ? self->descriptor_at(index) : nullptr;
                      },
                      .create_plugin = [](const clap_plugin_factory* factory, const clap_host* host,
                                          const char* plugin_id) noexcept -> const clap_plugin* {
                        const PluginFactory* self = from(factory, "create_plugin");
                        return self != nullptr ? self->create(host, plugin_id) : nullptr;
                      }},
              .owner = this} {}

const PluginFactory* PluginFactory::from(const clap_plugin_factory* factory, const char* call) noexcept {
  // In a standard-layout struct a pointer to the first member converts to the struct itself.
  // Moving `abi` from first place would break the cast below.
  static_assert(std::is_standard_layout_v<Record>, "the factory pointer must convert back to its record");
  if (factory == nullptr) {
    log::writef(log::Level::Warn, kTarget, "%s: null factory", call);
    return nullptr;
  }
  return reinterpret_cast<const Record*>(factory)->owner;
}

const clap_plugin_descriptor* PluginFactory::descriptor_at(uint32_t index) const noexcept {
  if (index != 0) {
    log::writef(log::Level::Warn, kTarget, "get_plugin_descriptor: no plug-in %u", index);
    return nullptr;
  }
  return texts_.abi();
}

const clap_plugin* PluginFactory::create(const clap_host* host, const char* plugin_id) const noexcept {
  if (host == nullptr || plugin_id == nullptr) {
    log::warn(kTarget, host == nullptr ? "create_plugin: null host" : "create_plugin: null plug-in id");
    return nullptr;
  }
  if (std::string_view(plugin_id) != descriptor_.id) {
    log::writef(log::Level::Warn, kTarget, "create_plugin: unknown plug-in id \"%s\"", plugin_id);
    return nullptr;
  }
  try {
    // No smart pointer keeps the wrapper: it belongs to the host from here on and deletes itself
    // in PluginWrapper::destroy.
    return (new PluginWrapper(host, descriptor_, texts_.abi()))->abi();
  } catch (const std::exception& e) {
    log::writef(log::Level::Error, kTarget, "create_plugin: %s", e.what());
    return nullptr;
  }
}

}  // namespace framework::clap

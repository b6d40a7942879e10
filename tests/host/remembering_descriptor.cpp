/*
 * Copies the product's descriptor with its create function swapped for one that also keeps the new
 * instance's address in a file-wide pointer, which a test then takes and clears.
 */
#include "tests/host/remembering_descriptor.h"

#include <memory>

#include "src/editor/vornikel_editor_object.h"
#include "src/identity.h"

namespace plugin_host {
namespace {

vornikel::VornikelPlugin* g_created = nullptr;

std::unique_ptr<framework::Plugin> create_remembered() {
  auto plugin = std::make_unique<vornikel::VornikelPlugin>(vornikel::make_vornikel_editor_object);
  // Not an owner: the caller gets the plugin, and another creation before the pointer is taken
  // overwrites it.
  g_created = plugin.get();
  return plugin;
}

}  // namespace

const framework::PluginDescriptor& remembering_descriptor() {
  static const framework::PluginDescriptor descriptor = [] {
    framework::PluginDescriptor d = vornikel::plugin_descriptor();
    d.create = create_remembered;
    return d;
  }();
  return descriptor;
}

vornikel::VornikelPlugin* take_created_instance() {
  vornikel::VornikelPlugin* created = g_created;
  g_created = nullptr;
  return created;
}

}  // namespace plugin_host

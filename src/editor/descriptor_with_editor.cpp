/*
 * Copies the plain plug-in descriptor and replaces only its create function, so that each new
 * instance receives the editor object's factory.
 */
#include "src/editor/descriptor_with_editor.h"

#include <memory>

#include "src/editor/vornikel_editor_object.h"
#include "src/identity.h"
#include "src/vornikel_plugin.h"

namespace vornikel {
namespace {

std::unique_ptr<framework::Plugin> create_plugin_with_editor() {
  return std::make_unique<VornikelPlugin>(make_vornikel_editor_object);
}

}  // namespace

const framework::PluginDescriptor& plugin_descriptor_with_editor() {
  // Built once, at the first call; later calls return the same object.
  static const framework::PluginDescriptor descriptor = [] {
    framework::PluginDescriptor d = plugin_descriptor();
    d.create = create_plugin_with_editor;
    return d;
  }();
  return descriptor;
}

}  // namespace vornikel

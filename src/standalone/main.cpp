// vornikel-standalone: the instrument without a plug-in host, through the framework's standalone
// host interface.
#include <string>
#include <vector>

#include "framework/standalone/standalone_host.h"
#include "src/editor/descriptor_with_editor.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return framework::run_standalone(vornikel::plugin_descriptor_with_editor(), "vornikel-standalone", arguments);
}

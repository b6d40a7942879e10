/*
 * Turns the gui command's arguments into GuiOptions. parse_gui_options passes each argument to
 * read_option, which picks the option it names and stores the value, or else takes it as the
 * plug-in's path or an unknown option. Mistakes gather in the one CommandArguments object instead
 * of being returned, so read_options can decide at the end between the options and a misuse.
 */
#include "tools/plugin-host/commands/gui_options.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "tools/plugin-host/command_arguments.h"
#include "tools/plugin-host/commands/shared_options.h"

namespace plugin_host {
namespace {

// A positive whole number that is all of `text`.
bool read_side(std::string_view text, uint32_t& side) {
  const char* end = text.data() + text.size();
  // from_chars skips no spaces and accepts no sign for an unsigned type, and a number too large
  // for uint32_t gives an error status. It stops without an error at "80a", so only last == end
  // refuses that.
  const auto [last, status] = std::from_chars(text.data(), end, side);
  return status == std::errc() && last == end && side > 0;
}

// "<width>x<height>", nothing before, between or after.
void read_size(CommandArguments& arguments, std::string_view option, EditorPlacement& placement) {
  std::string size;
  if (!arguments.text(option, size)) return;
  const size_t x = size.find('x');
  const std::string_view text(size);
  // The missing x has to be tested first: npos + 1 wraps to 0, so "800" would otherwise read as
  // 800 by 800. With "800x600x2" the height is "600x2", which read_side refuses.
  if (x == std::string::npos || !read_side(text.substr(0, x), placement.width) ||
      !read_side(text.substr(x + 1), placement.height)) {
    arguments.bad_value(option, size, "<width>x<height>, two whole numbers above 0");
    return;
  }
  // Set only after both sides are read, since a bad height can leave the width already written.
  placement.size_given = true;
}

void read_option(CommandArguments& arguments, std::string_view arg, GuiOptions& options) {
  if (arg == "--size") {
    read_size(arguments, arg, options.placement);
  } else if (arg == "--scale") {
    // No upper bound: neither standard sets one, and a scale the plug-in refuses is logged when its
    // editor opens.
    arguments.number(arg, options.placement.scale, "a finite factor above 0",
                     [](float scale) { return std::isfinite(scale) && scale > 0.0f; });
  } else if (arg == "--rate") {
    read_sample_rate(arguments, arg, options.sample_rate);
  } else if (arg == "--block") {
    read_block_frames(arguments, arg, options.block_frames);
  } else if (arg == "--audio") {
    options.audio = true;
  } else if (arg == "--instances") {
    arguments.number(arg, options.instances, "a whole number from 1 to 8",
                     [](uint32_t instances) { return instances >= 1 && instances <= 8; });
  } else {
    arguments.path_or_unknown(arg, options.plugin_path);
  }
}

}  // namespace

std::optional<GuiOptions> parse_gui_options(std::span<char* const> args, CommandFailure& failure) {
  GuiOptions options;
  CommandArguments arguments("gui", args);
  for (std::string_view arg; arguments.next(arg);) read_option(arguments, arg, options);
  // Tested after the loop because the path may stand anywhere among the options.
  if (options.plugin_path.empty()) arguments.fail(std::string("gui") + kNeedsPlugin);
  return read_options(std::move(options), arguments, failure);
}

}  // namespace plugin_host

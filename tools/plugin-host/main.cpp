// plugin-host: loads a built plug-in as a host does and prints what it offers; its `render`
// command plays a script of timed notes and controllers through it into a WAV file.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/standalone/wav_file_writer.h"
#include "tools/plugin-host/command_arguments.h"
#include "tools/plugin-host/describe.h"
#include "tools/plugin-host/factory_presets/factory_preset_values.h"
#include "tools/plugin-host/factory_presets/product_names.h"
#include "tools/plugin-host/gui.h"
#include "tools/plugin-host/load_plugin.h"
#include "tools/plugin-host/parameter_setting.h"
#include "tools/plugin-host/render.h"
#include "tools/plugin-host/script.h"
#include "tools/plugin-host/wav_writer.h"

namespace {

constexpr const char* kUsage =
    "usage: plugin-host <plugin.clap | plugin.vst3>\n"
    "       plugin-host render <plugin.clap | plugin.vst3> --out <file.wav> [--script <file>]\n"
    "                          [--rate <Hz>] [--block <frames>] [--frames <count>]\n"
    "                          [--state <file>] [--preset <name | number>] [--param <id>=<value>]...\n"
    "The first form prints the plug-in's identity, ports and parameters (each with the id text --param\n"
    "takes), and the factory presets --preset takes. `render` plays the script (see script.h for its\n"
    "lines, e.g. \"0 on 60 0.8\") through process and writes --frames samples (default: one\n"
    "second) as a 32-bit float WAV file. Before the first block it loads the saved state of --state\n"
    "(the bytes the plug-in's state save writes, as a host keeps them), then applies the factory\n"
    "preset --preset (its name, e.g. \"Sir Halbrin\", or its number 0 to 50),\n"
    "then sets each --param in order: an id text (e.g. fx_delay_on) or listed number, and a plain\n"
    "value in the parameter's range (e.g. fx_delay_on=1). On any error no file is written.\n"
    "       plugin-host gui <plugin.clap | plugin.vst3> [--size <width>x<height>] [--scale <factor>] [--audio]\n"
    "                       [--rate <Hz>] [--block <frames>] [--instances <1..8>]\n"
    "`gui` embeds the plug-in's editor in a window of its own and reads commands from standard input, one a\n"
    "line: open, close, size <width> <height> (physical pixels, asked of the editor), window-size <width>\n"
    "<height> (the host window alone, the editor not asked), scale <factor>, show, hide (CLAP),\n"
    "key <virtual key code> <character code> (VST3: the view's onKeyDown and onKeyUp; logs \"not taken\" for a key\n"
    "the view leaves to the host), get-size,\n"
    "values, set <id> <plain>, png <file>, wav <file> <frames> (with --audio), destroy-window, quit. Without\n"
    "--size the editor opens at the size the plug-in reports. It logs each gesture step the plug-in sends, with\n"
    "the thread it came on. With --instances N, N instances of the plug-in each get a window; a command then\n"
    "starts with the instance's number (\"2 open\"), and each instance's lines start with it.\n";

struct Options {
  std::string plugin_path;
  std::string script_path;
  std::string out_path;
  std::string state_path;
  std::optional<std::string> preset;
  std::vector<std::string> param_settings;
  plugin_host::RenderSettings render;
  bool rendering = false;
  bool frames_given = false;
};

constexpr const char* kNeedsPlugin = " needs a plug-in (a .clap file or a .vst3 bundle)";

void read_render_option(plugin_host::CommandArguments& arguments, std::string_view arg, Options& options) {
  if (arg == "--rate") {
    arguments.number(arg, options.render.sample_rate, "a number of Hz from 1 to 4294967295",
                     [](double hz) { return hz >= 1.0 && hz <= UINT32_MAX; });
  } else if (arg == "--block") {
    arguments.number(arg, options.render.block_frames, "a whole number of frames above 0",
                     [](uint32_t frames) { return frames > 0; });
  } else if (arg == "--frames") {
    options.frames_given =
        arguments.number(arg, options.render.length_frames, "a whole number of frames", [](uint64_t) { return true; });
  } else if (arg == "--script") {
    arguments.text(arg, options.script_path);
  } else if (arg == "--out") {
    arguments.text(arg, options.out_path);
  } else if (arg == "--state") {
    arguments.text(arg, options.state_path);
  } else if (arg == "--preset") {
    std::string preset;
    if (arguments.text(arg, preset)) options.preset = preset;
  } else if (arg == "--param") {
    std::string setting;
    if (arguments.text(arg, setting)) options.param_settings.push_back(setting);
  } else {
    arguments.path_or_unknown(arg, options.plugin_path);
  }
}

// The listing (a plug-in alone) or the render command; none, with `error` naming the first mistake.
std::optional<Options> parse_options(std::span<char* const> args, std::string& error) {
  Options options;
  options.rendering = std::string_view(args[0]) == "render";
  plugin_host::CommandArguments arguments(options.rendering ? "render" : "the listing",
                                          options.rendering ? args.subspan(1) : args);
  for (std::string_view arg; arguments.next(arg);) {
    if (options.rendering) {
      read_render_option(arguments, arg, options);
    } else {
      arguments.path_or_unknown(arg, options.plugin_path);
    }
  }
  if (options.rendering && options.plugin_path.empty()) arguments.fail(std::string("render") + kNeedsPlugin);
  if (options.rendering && options.out_path.empty()) arguments.fail("render needs --out <file.wav>");
  error = arguments.error();
  if (!error.empty()) return std::nullopt;
  return options;
}

// The file's bytes; none, with `error` saying why, when it cannot be read. A folder opens, so
// only the read tells it from a file.
std::optional<std::string> read_file(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::string bytes;
  char chunk[4096];
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, got);
  const bool failed = std::ferror(file) != 0;
  const int reason = errno;
  std::fclose(file);
  if (failed) {
    error = "cannot read " + path + ": " + std::strerror(reason);
    return std::nullopt;
  }
  return bytes;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "plugin-host: %s\n", message.c_str());
  return 1;
}

// A command line that does not parse: the mistake, and where the usage is.
int misused(const std::string& message) {
  std::fprintf(stderr, "plugin-host: %s\nplugin-host --help prints the usage\n", message.c_str());
  return 2;
}

bool load_state_file(plugin_host::LoadedPlugin& plugin, const std::string& path, std::string& error) {
  const std::optional<std::string> text = read_file(path, error);
  if (!text) return false;
  if (!plugin.load_state(std::vector<uint8_t>(text->begin(), text->end()))) {
    error = path + ": the plug-in did not load this state";
    return false;
  }
  return true;
}

// The state, the preset and the settings, in that order, ahead of the first block; false, with
// `error` set, at the first that fails (before anything is rendered).
bool prepare(plugin_host::LoadedPlugin& plugin, const Options& options, std::string& error) {
  std::vector<plugin_host::ParameterValue> values;
  if (options.preset) {
    const auto preset_values = plugin_host::factory_preset_values(*options.preset, error);
    if (!preset_values) return false;
    values = *preset_values;
  }
  for (const std::string& setting : options.param_settings) {
    const auto value = plugin_host::parse_parameter_setting(setting, plugin.info(), error);
    if (!value) return false;
    values.push_back(*value);
  }
  if (!options.state_path.empty() && !load_state_file(plugin, options.state_path, error)) return false;
  for (const plugin_host::ParameterValue& value : values) plugin.set_parameter(value);
  return true;
}

// The gui command's options, after its word; none, with `error` naming the first mistake.
std::optional<plugin_host::GuiOptions> parse_gui_options(std::span<char* const> args, std::string& error) {
  plugin_host::GuiOptions options;
  plugin_host::CommandArguments arguments("gui", args);
  for (std::string_view arg; arguments.next(arg);) {
    if (arg == "--size") {
      std::string size;
      if (arguments.text(arg, size) &&
          !(std::sscanf(size.c_str(), "%ux%u", &options.placement.width, &options.placement.height) == 2 &&
            options.placement.width > 0 && options.placement.height > 0)) {
        arguments.bad_value(arg, size, "<width>x<height> with both above 0");
      }
      options.placement.size_given = true;
    } else if (arg == "--scale") {
      arguments.number(arg, options.placement.scale, "a factor above 0", [](float scale) { return scale > 0.0f; });
    } else if (arg == "--rate") {
      arguments.number(arg, options.sample_rate, "a number of Hz from 1", [](double hz) { return hz >= 1.0; });
    } else if (arg == "--block") {
      arguments.number(arg, options.block_frames, "a whole number of frames above 0",
                       [](uint32_t frames) { return frames > 0; });
    } else if (arg == "--audio") {
      options.audio = true;
    } else if (arg == "--instances") {
      arguments.number(arg, options.instances, "a whole number from 1 to 8",
                       [](uint32_t instances) { return instances >= 1 && instances <= 8; });
    } else {
      arguments.path_or_unknown(arg, options.plugin_path);
    }
  }
  if (options.plugin_path.empty()) arguments.fail(std::string("gui") + kNeedsPlugin);
  error = arguments.error();
  if (!error.empty()) return std::nullopt;
  return options;
}

int list(const std::string& plugin_path) {
  std::string error;
  const std::unique_ptr<plugin_host::LoadedPlugin> plugin = plugin_host::load_plugin(plugin_path, error);
  if (plugin == nullptr) return fail(error);
  std::fputs(plugin_host::describe(plugin->info()).c_str(), stdout);
  std::fputs(plugin_host::describe_parameters(plugin->info(), plugin_host::parameter_id_texts()).c_str(), stdout);
  std::fputs(plugin_host::describe_presets(plugin_host::factory_preset_names()).c_str(), stdout);
  return 0;
}

// A line on standard error for the script's events that render leaves unplayed: those at or past
// the length.
void report_unplayed_events(const std::vector<plugin_host::ScriptEvent>& sorted_events, uint64_t length_frames) {
  const auto first = std::ranges::find_if(
      sorted_events, [length_frames](const plugin_host::ScriptEvent& event) { return event.sample >= length_frames; });
  const auto count = static_cast<size_t>(sorted_events.end() - first);
  if (count == 0) return;
  std::fprintf(stderr,
               "plugin-host: not played: %zu script event%s at or past --frames %llu (the first at sample %llu)\n",
               count, count == 1 ? "" : "s", static_cast<unsigned long long>(length_frames),
               static_cast<unsigned long long>(first->sample));
}

// Checked before the render, which holds every frame in memory first.
bool fits_a_wav_file(uint64_t frames, uint32_t channels, std::string& error) {
  if (channels == 0 || channels > UINT16_MAX) return true;  // the writer names that fault itself
  const uint64_t most = framework::WavFileWriter::max_frames(static_cast<uint16_t>(channels));
  if (frames <= most) return true;
  error = "--frames " + std::to_string(frames) + " is more than a float WAV file of " + std::to_string(channels) +
          " channels holds (" + std::to_string(most) + " frames)";
  return false;
}

int render_to_file(Options options) {
  plugin_host::Script script;
  std::string error;
  if (!options.script_path.empty()) {
    const std::optional<std::string> text = read_file(options.script_path, error);
    if (!text) return fail(error);
    script = plugin_host::parse_script(*text);
    if (!script.error.empty()) return fail(options.script_path + ": " + script.error);
  }
  std::unique_ptr<plugin_host::LoadedPlugin> plugin = plugin_host::load_plugin(options.plugin_path, error);
  if (plugin == nullptr) return fail(error);

  const double rate = options.render.sample_rate;
  if (!options.frames_given) options.render.length_frames = static_cast<uint64_t>(rate);
  if (!fits_a_wav_file(options.render.length_frames, plugin_host::main_output_channels(plugin->info()), error)) {
    return fail(error);
  }
  if (!prepare(*plugin, options, error)) return fail(error);
  const auto channels = plugin_host::render(*plugin, script.events, options.render, error);
  if (!channels) return fail(error);
  report_unplayed_events(script.events, options.render.length_frames);
  if (!plugin_host::write_float_wav(options.out_path, static_cast<uint32_t>(rate), *channels, error)) {
    return fail(error);
  }
  std::printf("wrote %llu frames of %zu channels to %s\n",
              static_cast<unsigned long long>(options.render.length_frames), channels->size(),
              options.out_path.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<char* const> args(argv + 1, argc > 1 ? static_cast<size_t>(argc - 1) : 0);
  if (args.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (std::ranges::any_of(args, [](const char* arg) { return std::string_view(arg) == "--help"; })) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::string error;
  if (std::string_view(args[0]) == "gui") {
    const std::optional<plugin_host::GuiOptions> options = parse_gui_options(args.subspan(1), error);
    return options ? plugin_host::run_gui(*options) : misused(error);
  }
  const std::optional<Options> options = parse_options(args, error);
  if (!options) return misused(error);
  return options->rendering ? render_to_file(*options) : list(options->plugin_path);
}

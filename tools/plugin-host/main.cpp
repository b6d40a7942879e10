// plugin-host: loads a built plug-in as a host does and prints what it offers; its `render`
// command plays a script of timed notes and controllers through it into a WAV file.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/plugin-host/describe.h"
#include "tools/plugin-host/factory_presets/factory_preset_values.h"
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
    "The first form prints the plug-in's identity, ports and parameters. `render` plays the script (see script.h\n"
    "for its lines, e.g. \"0 on 60 0.8\") through process and writes --frames samples (default: one\n"
    "second) as a 32-bit float WAV file. Before the first block it loads the saved state of --state\n"
    "(the bytes the plug-in's state save writes, as a host keeps them), then applies the factory\n"
    "preset --preset (its name, e.g. \"Sir Halbrin\", or its number 0 to 50),\n"
    "then sets each --param in order: an id text (e.g. fx_delay_on) or listed number, and a plain\n"
    "value in the parameter's range (e.g. fx_delay_on=1). On any error no file is written.\n"
    "       plugin-host gui <plugin.clap | plugin.vst3> [--size <width>x<height>] [--scale <factor>] [--audio]\n"
    "                       [--rate <Hz>] [--block <frames>] [--instances <1..8>]\n"
    "`gui` embeds the plug-in's editor in a window of its own and reads commands from standard input, one a\n"
    "line: open, close, size <width> <height> (physical pixels), scale <factor>, show, hide (CLAP),\n"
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

template <typename Number>
bool parse_number(std::string_view text, Number& value) {
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  return status == std::errc() && end == text.data() + text.size();
}

std::optional<Options> parse_options(int argc, char** argv) {
  Options options;
  int first = 1;
  if (argc > 1 && std::string_view(argv[1]) == "render") {
    options.rendering = true;
    first = 2;
  }
  for (int i = first; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Only `render` takes options.
    const bool has_value = options.rendering && i + 1 < argc;
    bool ok = true;
    if (arg == "--rate" && has_value) {
      ok = parse_number(argv[++i], options.render.sample_rate);
    } else if (arg == "--block" && has_value) {
      ok = parse_number(argv[++i], options.render.block_frames);
    } else if (arg == "--frames" && has_value) {
      ok = parse_number(argv[++i], options.render.length_frames);
      options.frames_given = true;
    } else if (arg == "--script" && has_value) {
      options.script_path = argv[++i];
    } else if (arg == "--out" && has_value) {
      options.out_path = argv[++i];
    } else if (arg == "--state" && has_value) {
      options.state_path = argv[++i];
    } else if (arg == "--preset" && has_value) {
      options.preset = argv[++i];
    } else if (arg == "--param" && has_value) {
      options.param_settings.emplace_back(argv[++i]);
    } else if (!arg.starts_with("--") && options.plugin_path.empty()) {
      options.plugin_path = arg;
    } else {
      ok = false;
    }
    if (!ok) return std::nullopt;
  }
  if (options.plugin_path.empty() || (options.rendering && options.out_path.empty())) return std::nullopt;
  return options;
}

std::optional<std::string> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int fail(const std::string& message) {
  std::fprintf(stderr, "plugin-host: %s\n", message.c_str());
  return 1;
}

bool load_state_file(plugin_host::LoadedPlugin& plugin, const std::string& path, std::string& error) {
  const std::optional<std::string> text = read_file(path);
  if (!text) {
    error = "cannot read " + path;
    return false;
  }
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

std::optional<plugin_host::GuiOptions> parse_gui_options(int argc, char** argv) {
  plugin_host::GuiOptions options;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool has_value = i + 1 < argc;
    bool ok = true;
    if (arg == "--size" && has_value) {
      ok = std::sscanf(argv[++i], "%ux%u", &options.placement.width, &options.placement.height) == 2 &&
           options.placement.width > 0 && options.placement.height > 0;
      options.placement.size_given = true;
    } else if (arg == "--scale" && has_value) {
      ok = parse_number(argv[++i], options.placement.scale) && options.placement.scale > 0.0f;
    } else if (arg == "--rate" && has_value) {
      ok = parse_number(argv[++i], options.sample_rate) && options.sample_rate >= 1.0;
    } else if (arg == "--block" && has_value) {
      ok = parse_number(argv[++i], options.block_frames) && options.block_frames > 0;
    } else if (arg == "--audio") {
      options.audio = true;
    } else if (arg == "--instances" && has_value) {
      ok = parse_number(argv[++i], options.instances) && options.instances >= 1 && options.instances <= 8;
    } else if (!arg.starts_with("--") && options.plugin_path.empty()) {
      options.plugin_path = arg;
    } else {
      ok = false;
    }
    if (!ok) return std::nullopt;
  }
  if (options.plugin_path.empty()) return std::nullopt;
  return options;
}

int run(Options options) {
  plugin_host::Script script;
  if (!options.script_path.empty()) {
    const std::optional<std::string> text = read_file(options.script_path);
    if (!text) return fail("cannot read " + options.script_path);
    script = plugin_host::parse_script(*text);
    if (!script.error.empty()) return fail(options.script_path + ": " + script.error);
  }
  std::string error;
  std::unique_ptr<plugin_host::LoadedPlugin> plugin = plugin_host::load_plugin(options.plugin_path, error);
  if (plugin == nullptr) return fail(error);
  if (!options.rendering) {
    std::fputs(plugin_host::describe(plugin->info()).c_str(), stdout);
    std::fputs(plugin_host::describe_parameters(plugin->info()).c_str(), stdout);
    return 0;
  }

  const double rate = options.render.sample_rate;
  if (!std::isfinite(rate) || rate < 1.0 || rate > UINT32_MAX) return fail("--rate must be a positive number of Hz");
  if (!options.frames_given) options.render.length_frames = static_cast<uint64_t>(rate);
  if (!prepare(*plugin, options, error)) return fail(error);
  const auto channels = plugin_host::render(*plugin, script.events, options.render, error);
  if (!channels) return fail(error);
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
  if (argc > 1 && std::string_view(argv[1]) == "gui") {
    const std::optional<plugin_host::GuiOptions> options = parse_gui_options(argc, argv);
    if (!options) {
      std::fputs(kUsage, stderr);
      return 2;
    }
    return plugin_host::run_gui(*options);
  }
  const std::optional<Options> options = parse_options(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  return run(*options);
}

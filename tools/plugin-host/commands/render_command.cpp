#include "tools/plugin-host/commands/render_command.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <utility>

#include "framework/standalone/wav_file_writer.h"
#include "tools/plugin-host/command_arguments.h"
#include "tools/plugin-host/commands/shared_options.h"
#include "tools/plugin-host/commands/whole_files.h"
#include "tools/plugin-host/counted.h"
#include "tools/plugin-host/factory_presets/factory_preset_values.h"
#include "tools/plugin-host/factory_presets/product_identity.h"
#include "tools/plugin-host/load_plugin.h"
#include "tools/plugin-host/outputs/file_identity.h"
#include "tools/plugin-host/outputs/output_files.h"
#include "tools/plugin-host/parameter_setting.h"
#include "tools/plugin-host/script.h"
#include "tools/plugin-host/wav_writer.h"

namespace plugin_host {
namespace {

void read_option(CommandArguments& arguments, std::string_view arg, RenderOptions& options) {
  if (arg == "--rate") {
    read_sample_rate(arguments, arg, options.render.sample_rate);
  } else if (arg == "--block") {
    read_block_frames(arguments, arg, options.render.block_frames);
  } else if (arg == "--frames") {
    options.frames_given =
        arguments.number(arg, options.render.length_frames, "a whole number of frames", [](uint64_t) { return true; });
  } else if (arg == "--script") {
    arguments.text(arg, options.script_path);
  } else if (arg == "--out") {
    arguments.text(arg, options.out_path);
  } else if (arg == "--state") {
    arguments.text(arg, options.state_path);
  } else if (arg == "--save-state") {
    arguments.text(arg, options.save_state_path);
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

// Two of the files the command reads and writes naming one file: a mistake, noted naming both
// options. --state and --save-state may name one: the state is read before it is saved over.
void refuse_one_file_twice(const RenderOptions& options, CommandArguments& arguments) {
  struct File {
    std::string_view option;
    const std::string& path;
  };
  const std::array<File, 4> files{{{"--out", options.out_path},
                                   {"--save-state", options.save_state_path},
                                   {"--script", options.script_path},
                                   {"--state", options.state_path}}};
  for (size_t i = 0; i < files.size(); ++i) {
    for (size_t j = i + 1; j < files.size(); ++j) {
      const File& a = files[i];
      const File& b = files[j];
      const bool round_trip = a.option == "--save-state" && b.option == "--state";
      if (a.path.empty() || b.path.empty() || round_trip || !name_one_file(a.path, b.path)) continue;
      arguments.fail(std::string(a.option) + " and " + std::string(b.option) + " name one file: " + a.path +
                     (a.path == b.path ? "" : " (" + b.path + ")"));
      return;
    }
  }
}

// Where the WAV file, and the state file when asked for, are to go; checked before the plug-in is
// loaded, so that a path that cannot take a file fails before the render.
bool plan_outputs(const RenderOptions& options, std::vector<OutputFile>& files, CommandFailure& failure) {
  std::string error;
  for (const std::string* path : {&options.out_path, &options.save_state_path}) {
    if (path->empty()) continue;
    std::optional<OutputFile> file = plan_output(*path, error);
    if (!file) {
      failure = failed(error);
      return false;
    }
    files.push_back(std::move(*file));
  }
  return true;
}

// The script's events: none when there is no script. A failure when it cannot be read, a misuse
// when a line is not an event.
bool read_script(const std::string& path, std::vector<ScriptEvent>& events, CommandFailure& failure) {
  if (path.empty()) return true;
  std::string error;
  const std::optional<std::string> text = read_whole_file(path, error);
  if (!text) {
    failure = failed(error);
    return false;
  }
  Script script = parse_script(*text);
  if (!script.error.empty()) {
    failure = misused(path + ": " + script.error);
    return false;
  }
  events = std::move(script.events);
  return true;
}

// Checked before the render, which holds every frame in memory first. A length too long names the
// option it came from: --frames, or --rate, whose one second is the length by default.
bool fits_a_wav_file(const RenderOptions& options, uint32_t channels, CommandFailure& failure) {
  std::string error;
  const auto rate = static_cast<uint32_t>(options.render.sample_rate);
  if (!framework::WavFileWriter::format_fits(rate, channels, error)) {
    failure = failed(error);
    return false;
  }
  const uint64_t frames = options.render.length_frames;
  const uint64_t most = framework::WavFileWriter::max_frames(static_cast<uint16_t>(channels));
  if (frames <= most) return true;
  const std::string holds =
      "more than a float WAV file of " + counted(channels, "channel") + " holds (" + counted(most, "frame") + ")";
  failure = misused(options.frames_given
                        ? "--frames " + std::to_string(frames) + " is " + holds
                        : "--rate " + std::to_string(rate) + " makes the default length of one second " + holds +
                              ": give --frames");
  return false;
}

// The preset's values, then the settings', checked against the plug-in; misuses name what is wrong.
bool starting_values(const LoadedPlugin& plugin, const RenderOptions& options, std::vector<ParameterValue>& values,
                     CommandFailure& failure) {
  std::string error;
  if (options.preset && !is_this_product(plugin.info())) {
    failure = misused("--preset \"" + *options.preset + "\": " + plugin.info().name + " has no factory presets");
    return false;
  }
  if (options.preset) {
    const auto preset_values = factory_preset_values(*options.preset, error);
    if (!preset_values) {
      failure = misused(error);
      return false;
    }
    values = *preset_values;
  }
  for (const std::string& setting : options.param_settings) {
    const auto value = parse_parameter_setting(setting, plugin.info(), error);
    if (!value) {
      failure = misused(error);
      return false;
    }
    values.push_back(*value);
  }
  return true;
}

bool load_state_file(LoadedPlugin& plugin, const std::string& path, CommandFailure& failure) {
  std::string error;
  const std::optional<std::string> text = read_whole_file(path, error);
  if (!text) {
    failure = failed(error);
    return false;
  }
  if (!plugin.load_state(std::vector<uint8_t>(text->begin(), text->end()))) {
    failure = failed(path + ": the plug-in did not load this state");
    return false;
  }
  return true;
}

// The state, the preset and the settings, in that order, ahead of the first block; false at the
// first that fails, before anything is rendered.
bool prepare(LoadedPlugin& plugin, const RenderOptions& options, CommandFailure& failure) {
  std::vector<ParameterValue> values;
  if (!starting_values(plugin, options, values, failure)) return false;
  if (!options.state_path.empty() && !load_state_file(plugin, options.state_path, failure)) return false;
  for (const ParameterValue& value : values) plugin.set_parameter(value);
  return true;
}

// A line on standard error for the script's events that render leaves unplayed: those at or past
// the length.
void report_unplayed_events(const std::vector<ScriptEvent>& sorted_events, uint64_t length_frames) {
  const auto first = std::ranges::find_if(
      sorted_events, [length_frames](const ScriptEvent& event) { return event.sample >= length_frames; });
  const auto count = static_cast<size_t>(sorted_events.end() - first);
  if (count == 0) return;
  std::fprintf(stderr, "plugin-host: not played: %s at or past --frames %llu (the first at sample %llu)\n",
               counted(count, "script event").c_str(), static_cast<unsigned long long>(length_frames),
               static_cast<unsigned long long>(first->sample));
}

// The WAV file, and the state file when asked for, as `files` planned them: both or neither.
bool save_files(LoadedPlugin& plugin, const RenderOptions& options, const std::vector<OutputFile>& files,
                const std::vector<std::vector<float>>& channels, CommandFailure& failure) {
  std::string error;
  std::optional<std::vector<uint8_t>> state;
  if (!options.save_state_path.empty() && !(state = plugin.save_state(error))) {
    failure = failed("--save-state: " + error);
    return false;
  }
  const std::optional<OutputBytes> wav = float_wav(static_cast<uint32_t>(options.render.sample_rate), channels, error);
  if (!wav) {
    failure = failed(error);
    return false;
  }
  std::vector<Output> outputs{{files[0], *wav}};
  if (state) outputs.push_back({files[1], held_bytes(*state)});
  if (!write_outputs(outputs, error)) {
    failure = failed(error);
    return false;
  }
  return true;
}

bool render_to_files(RenderOptions options, CommandFailure& failure) {
  std::vector<ScriptEvent> events;
  if (!read_script(options.script_path, events, failure)) return false;
  std::vector<OutputFile> files;
  if (!plan_outputs(options, files, failure)) return false;
  std::string error;
  std::unique_ptr<LoadedPlugin> plugin = load_plugin(options.plugin_path, error);
  if (plugin == nullptr) {
    failure = failed(error);
    return false;
  }
  if (!options.frames_given) options.render.length_frames = static_cast<uint64_t>(options.render.sample_rate);
  if (!fits_a_wav_file(options, main_output_channels(plugin->info()), failure)) return false;
  if (!prepare(*plugin, options, failure)) return false;
  const auto channels = render(*plugin, events, options.render, error);
  if (!channels) {
    failure = failed(error);
    return false;
  }
  report_unplayed_events(events, options.render.length_frames);
  if (!save_files(*plugin, options, files, *channels, failure)) return false;
  // Standard output may hold the WAV file itself: the lines then go with the notices.
  std::FILE* lines = std::ranges::any_of(files, &OutputFile::standard_output) ? stderr : stdout;
  std::fprintf(lines, "wrote %s of %s to %s\n", counted(options.render.length_frames, "frame").c_str(),
               counted(channels->size(), "channel").c_str(), options.out_path.c_str());
  if (!options.save_state_path.empty()) {
    std::fprintf(lines, "wrote the plug-in's state to %s\n", options.save_state_path.c_str());
  }
  return true;
}

}  // namespace

std::optional<RenderOptions> parse_render_options(std::span<char* const> args, CommandFailure& failure) {
  RenderOptions options;
  CommandArguments arguments("render", args);
  for (std::string_view arg; arguments.next(arg);) read_option(arguments, arg, options);
  if (options.plugin_path.empty()) arguments.fail(std::string("render") + kNeedsPlugin);
  if (options.out_path.empty()) arguments.fail("render needs --out <file.wav>");
  if (arguments.error().empty()) refuse_one_file_twice(options, arguments);
  return read_options(std::move(options), arguments, failure);
}

int run_render(RenderOptions options) {
  CommandFailure failure;
  return render_to_files(std::move(options), failure) ? static_cast<int>(ExitStatus::Succeeded) : report(failure);
}

}  // namespace plugin_host

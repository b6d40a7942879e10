/*
 * Formats a plug-in's description as text for the caller to print; nothing here writes to a
 * stream. Each public function builds one string, with every line ended by a newline, and the
 * helpers either append a block of ports to it or return a piece of a line. Lists start with their
 * count, so an empty one still shows as 0.
 */
#include "tools/plugin-host/describe.h"

#include <cstdio>

#include "tools/plugin-host/counted.h"

namespace plugin_host {
namespace {

std::string joined(const std::vector<std::string>& texts) {
  std::string result;
  // The separator goes before each text once something is there: "a" and "b" give "a, b", and an
  // empty list gives an empty string.
  for (const std::string& text : texts) result += (result.empty() ? "" : ", ") + text;
  return result;
}

void add_audio_ports(std::string& out, const char* direction, const std::vector<AudioPortInfo>& ports) {
  out += std::string("audio ") + direction + ": " + std::to_string(ports.size()) + "\n";
  for (const AudioPortInfo& port : ports) {
    out += "  \"" + port.name + "\", " + counted(port.channel_count, "channel") +
           (port.is_main ? ", main" : "") + "\n";
  }
}

void add_note_ports(std::string& out, const char* direction, const std::vector<NotePortInfo>& ports) {
  out += std::string("note ") + direction + ": " + std::to_string(ports.size()) + "\n";
  for (const NotePortInfo& port : ports) {
    out += "  id " + std::to_string(port.id) + " \"" + port.name + "\", dialects " + joined(port.dialects) + "\n";
  }
}

std::string number(double value) {
  // %g keeps six significant digits and drops trailing zeros, so 0.50 prints as 0.5 and 1234567 as
  // 1.23457e+06. Its longest results fit well within 32 characters.
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

std::string describe_parameters(const PluginInfo& info, const std::map<uint32_t, std::string>& id_texts) {
  std::string out = "parameters: " + std::to_string(info.parameters.size()) + "\n";
  for (const ParameterDescription& p : info.parameters) {
    // An id without a text prints its number alone. With one, a line reads like: 7 fx_delay_on
    // "Delay" in "FX" 0..1, default 0 "Off", followed by the flags if there are some.
    const auto id_text = id_texts.find(p.id);
    out += "  " + std::to_string(p.id) + (id_text == id_texts.end() ? "" : " " + id_text->second) + " \"" +
           p.name + "\" in \"" + p.group + "\" " + number(p.min) + ".." + number(p.max) + ", default " +
           number(p.default_value) + " \"" + p.default_text + "\"" + (p.flags.empty() ? "" : ", " + joined(p.flags)) +
           "\n";
  }
  return out;
}

std::string describe_presets(const std::vector<std::string>& names) {
  std::string out = "factory presets: " + std::to_string(names.size()) + "\n";
  // The number is the name's position counted from 0, the numbering --preset takes, so the order
  // of `names` matters.
  for (size_t i = 0; i < names.size(); ++i) out += "  " + std::to_string(i) + " \"" + names[i] + "\"\n";
  return out;
}

std::string describe(const PluginInfo& info) {
  std::string out = "standard: " + info.standard + "\nid: " + info.id + "\nname: " + info.name +
                    "\nvendor: " + info.vendor + "\nversion: " + info.version +
                    "\ndescription: " + info.description + "\nfeatures: " + joined(info.features) + "\n";
  add_audio_ports(out, "inputs", info.audio_inputs);
  add_audio_ports(out, "outputs", info.audio_outputs);
  add_note_ports(out, "inputs", info.note_inputs);
  add_note_ports(out, "outputs", info.note_outputs);
  return out;
}

}  // namespace plugin_host

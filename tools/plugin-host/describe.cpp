#include "tools/plugin-host/describe.h"

namespace plugin_host {
namespace {

std::string joined(const std::vector<std::string>& texts) {
  std::string result;
  for (const std::string& text : texts) result += (result.empty() ? "" : ", ") + text;
  return result;
}

void add_audio_ports(std::string& out, const char* direction, const std::vector<AudioPortInfo>& ports) {
  out += std::string("audio ") + direction + ": " + std::to_string(ports.size()) + "\n";
  for (const AudioPortInfo& port : ports) {
    out += "  \"" + port.name + "\", " + std::to_string(port.channel_count) + " channels" +
           (port.is_main ? ", main" : "") + "\n";
  }
}

void add_note_ports(std::string& out, const char* direction, const std::vector<NotePortInfo>& ports) {
  out += std::string("note ") + direction + ": " + std::to_string(ports.size()) + "\n";
  for (const NotePortInfo& port : ports) {
    out += "  id " + std::to_string(port.id) + " \"" + port.name + "\", dialects " + joined(port.dialects) + "\n";
  }
}

}  // namespace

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

#include "tools/plugin-host/script.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace plugin_host {
namespace {

std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    const size_t start = line.find_first_not_of(" \t\r", at);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

template <typename Number>
std::optional<Number> number_in(std::string_view word, Number low, Number high) {
  Number value{};
  const auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (status != std::errc() || end != word.data() + word.size() || !(value >= low && value <= high)) return {};
  return value;
}

// One line's event, or the reason it is not one.
std::optional<ScriptEvent> parse_line(const std::vector<std::string_view>& words, std::string& error) {
  const auto sample = number_in<uint64_t>(words[0], 0, UINT64_MAX);
  if (!sample) {
    error = "bad sample position";
    return {};
  }
  if (words.size() < 2) {
    error = "missing command";
    return {};
  }
  const std::string_view name = words[1];
  const size_t arguments = words.size() - 2;
  auto argument = [&](size_t i, uint16_t high) { return i + 2 < words.size() ? number_in<uint16_t>(words[i + 2], 0, high) : std::nullopt; };
  auto velocity = [&](size_t i) { return i + 2 < words.size() ? number_in<double>(words[i + 2], 0.0, 1.0) : std::nullopt; };
  ScriptEvent event{.sample = *sample, .command = {}};
  NoteCommand& c = event.command;
  std::optional<uint16_t> first;
  if (name == "on" && arguments == 2 && (first = argument(0, 127)) && velocity(1)) {
    c = {NoteCommand::Kind::NoteOn, static_cast<uint8_t>(*first), *velocity(1), 0};
  } else if (name == "off" && (arguments == 1 || (arguments == 2 && velocity(1))) && (first = argument(0, 127))) {
    c = {NoteCommand::Kind::NoteOff, static_cast<uint8_t>(*first), arguments == 2 ? *velocity(1) : 0.0, 0};
  } else if (name == "cc" && arguments == 2 && (first = argument(0, 127)) && argument(1, 127)) {
    c = {NoteCommand::Kind::Controller, static_cast<uint8_t>(*first), 0.0, *argument(1, 127)};
  } else if (name == "bend" && arguments == 1 && (first = argument(0, 16383))) {
    c = {NoteCommand::Kind::PitchBend, 0, 0.0, *first};
  } else if (name == "pressure" && arguments == 1 && (first = argument(0, 127))) {
    c = {NoteCommand::Kind::ChannelPressure, 0, 0.0, *first};
  } else {
    error = "expected \"on <key> <velocity>\", \"off <key> [<velocity>]\", \"cc <n> <value>\", "
            "\"bend <value>\" or \"pressure <value>\" with values in range";
    return {};
  }
  return event;
}

}  // namespace

Script parse_script(std::string_view text) {
  Script script;
  size_t line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::vector<std::string_view> words = words_of(line);
    if (words.empty() || words[0].front() == '#') continue;
    std::string error;
    const std::optional<ScriptEvent> event = parse_line(words, error);
    if (!event) {
      script.error = "line " + std::to_string(line_number) + ": " + error;
      script.events.clear();
      return script;
    }
    script.events.push_back(*event);
  }
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.sample < b.sample; });
  return script;
}

}  // namespace plugin_host

#include "tools/plugin-host/script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <span>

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

// One value a command takes: its name in messages and what it may be.
struct ValueRule {
  const char* name;
  double high;
  const char* allowed;  // the message's ending: what the value may be
  bool whole = true;
};

constexpr ValueRule kKey{"key", 127, "a whole number from 0 to 127"};
constexpr ValueRule kVelocity{"velocity", 1, "a number from 0 to 1", false};
constexpr ValueRule kController{"controller", 127, "a whole number from 0 to 127"};
constexpr ValueRule kData{"value", 127, "a whole number from 0 to 127"};
constexpr ValueRule kBend{"value", 16383, "a whole number from 0 to 16383, 8192 the centre"};

struct CommandRule {
  std::string_view word;
  NoteCommand::Kind kind;
  const char* form;  // as the usage writes it
  std::array<const ValueRule*, 2> values;
  size_t required;  // of the values; the rest may be left out
};

using Kind = NoteCommand::Kind;
constexpr CommandRule kCommands[] = {
    {"on", Kind::NoteOn, "on <key> <velocity>", {&kKey, &kVelocity}, 2},
    {"off", Kind::NoteOff, "off <key> [<velocity>]", {&kKey, &kVelocity}, 1},
    {"cc", Kind::Controller, "cc <controller> <value>", {&kController, &kData}, 2},
    {"bend", Kind::PitchBend, "bend <value>", {&kBend, nullptr}, 1},
    {"pressure", Kind::ChannelPressure, "pressure <value>", {&kData, nullptr}, 1},
};
constexpr const char* kCommandWords = "on, off, cc, bend or pressure";

size_t most_values(const CommandRule& rule) { return rule.values[1] != nullptr ? 2 : 1; }

std::optional<double> value_of(std::string_view word, const ValueRule& rule) {
  if (rule.whole) {
    const auto whole = number_in<uint16_t>(word, 0, static_cast<uint16_t>(rule.high));
    return whole ? std::optional<double>(*whole) : std::nullopt;
  }
  return number_in<double>(word, 0.0, rule.high);
}

NoteCommand command_of(const CommandRule& rule, const std::array<double, 2>& values) {
  const auto first = static_cast<uint16_t>(values[0]);
  switch (rule.kind) {
    case Kind::NoteOn:
    case Kind::NoteOff: return {rule.kind, static_cast<uint8_t>(first), values[1], 0};
    case Kind::Controller: return {rule.kind, static_cast<uint8_t>(first), 0.0, static_cast<uint16_t>(values[1])};
    case Kind::PitchBend:
    case Kind::ChannelPressure: return {rule.kind, 0, 0.0, first};
  }
  return {};
}

std::string count_text(size_t count) { return std::to_string(count) + (count == 1 ? " value" : " values"); }

// The command of a line's words after its sample position, or what is wrong with them.
std::optional<NoteCommand> parse_command(std::span<const std::string_view> words, std::string& error) {
  if (words.empty()) {
    error = std::string("no command after the sample position (") + kCommandWords + ")";
    return std::nullopt;
  }
  const auto rule = std::ranges::find(kCommands, words[0], &CommandRule::word);
  if (rule == std::end(kCommands)) {
    error = "unknown command \"" + std::string(words[0]) + "\" (" + kCommandWords + ")";
    return std::nullopt;
  }
  const std::span<const std::string_view> given = words.subspan(1);
  if (given.size() < rule->required || given.size() > most_values(*rule)) {
    error = "\"" + std::string(rule->word) + "\" takes " + rule->form + ", not " + count_text(given.size());
    return std::nullopt;
  }
  std::array<double, 2> values{0.0, 0.0};
  for (size_t i = 0; i < given.size(); ++i) {
    const ValueRule& value_rule = *rule->values[i];
    const std::optional<double> value = value_of(given[i], value_rule);
    if (!value) {
      error = std::string(value_rule.name) + " \"" + std::string(given[i]) + "\" is not " + value_rule.allowed;
      return std::nullopt;
    }
    values[i] = *value;
  }
  return command_of(*rule, values);
}

// One line's event, or the reason it is not one.
std::optional<ScriptEvent> parse_line(const std::vector<std::string_view>& words, std::string& error) {
  const auto sample = number_in<uint64_t>(words[0], 0, UINT64_MAX);
  if (!sample) {
    error = "sample position \"" + std::string(words[0]) + "\" is not a whole number from 0";
    return std::nullopt;
  }
  const std::optional<NoteCommand> command = parse_command(std::span<const std::string_view>(words).subspan(1), error);
  if (!command) return std::nullopt;
  return ScriptEvent{.sample = *sample, .command = *command};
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

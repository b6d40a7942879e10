#include "tools/plugin-host/script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <span>

namespace plugin_host {
namespace {

// What parts a line's words: a script written on another system may end its lines in CR.
constexpr std::string_view kSeparators = " \t\r";

std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    const size_t start = line.find_first_not_of(kSeparators, at);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(line.find_first_of(kSeparators, start), line.size());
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

// No text holds these: the control codes but the separators, and DEL. Bytes from 0x80 up are text,
// as in UTF-8 comments.
bool is_control_byte(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  return (code < 0x20 && kSeparators.find(byte) == std::string_view::npos) || code == 0x7f;
}

// `text` as a message shows it: a control byte as \0 or \xNN, so that none cuts the message short
// or reaches the terminal, and a backslash doubled, so that neither reads as the other.
std::string escaped(std::string_view text) {
  std::string shown;
  for (const char byte : text) {
    if (byte == '\\') {
      shown += "\\\\";
    } else if (byte == '\0') {
      shown += "\\0";
    } else if (is_control_byte(byte)) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(byte));
      shown += code;
    } else {
      shown += byte;
    }
  }
  return shown;
}

// A file of another kind given as a script (a WAV file, say) may hold a word as long as itself: the
// message quotes the start of a long one.
constexpr size_t kMostQuotedBytes = 32;

// The word of `line` that holds the byte at `at`, which is no separator.
std::string_view word_at(std::string_view line, size_t at) {
  const size_t before = line.find_last_of(kSeparators, at);
  const size_t start = before == std::string_view::npos ? 0 : before + 1;
  return line.substr(start, std::min(line.find_first_of(kSeparators, at), line.size()) - start);
}

// False, with the reason in `error`, when the line holds a control byte: the message names the
// first and the word it is in.
bool is_text(std::string_view line, std::string& error) {
  const auto byte = std::ranges::find_if(line, is_control_byte);
  if (byte == line.end()) return true;
  const auto at = static_cast<size_t>(byte - line.begin());
  const std::string_view word = word_at(line, at);
  const std::string where = word.size() <= kMostQuotedBytes
                                ? "in \"" + escaped(word) + "\""
                                : "in a word starting \"" + escaped(word.substr(0, kMostQuotedBytes)) + "\"";
  error = "a control byte (" + escaped(line.substr(at, 1)) + ") " + where + ": not a text script";
  return false;
}

Script refused(size_t line_number, const std::string& error) {
  return {.events = {}, .error = "line " + std::to_string(line_number) + ": " + error};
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
    std::string error;
    if (!is_text(line, error)) return refused(line_number, error);
    const std::vector<std::string_view> words = words_of(line);
    if (words.empty() || words[0].front() == '#') continue;
    const std::optional<ScriptEvent> event = parse_line(words, error);
    if (!event) return refused(line_number, error);
    script.events.push_back(*event);
  }
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.sample < b.sample; });
  return script;
}

}  // namespace plugin_host

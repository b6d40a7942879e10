#include "tools/plugin-host/script.h"

#include <algorithm>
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

// The words after a line's command, each read as a number in its range.
class Arguments {
 public:
  explicit Arguments(std::span<const std::string_view> words) : words_(words) {}
  size_t count() const { return words_.size(); }
  std::optional<uint16_t> integer(size_t i, uint16_t high) const { return number_in<uint16_t>(words_[i], 0, high); }
  std::optional<double> velocity(size_t i) const { return number_in<double>(words_[i], 0.0, 1.0); }

 private:
  std::span<const std::string_view> words_;
};

constexpr uint16_t kMaxData = 127;
constexpr uint16_t kMaxBend = 16383;

std::optional<NoteCommand> parse_command(std::string_view name, const Arguments& args) {
  using Kind = NoteCommand::Kind;
  if (name == "on" && args.count() == 2) {
    const auto key = args.integer(0, kMaxData);
    const auto velocity = args.velocity(1);
    if (key && velocity) return NoteCommand{Kind::NoteOn, static_cast<uint8_t>(*key), *velocity, 0};
  } else if (name == "off" && (args.count() == 1 || args.count() == 2)) {
    const auto key = args.integer(0, kMaxData);
    const auto velocity = args.count() == 2 ? args.velocity(1) : std::optional<double>(0.0);
    if (key && velocity) return NoteCommand{Kind::NoteOff, static_cast<uint8_t>(*key), *velocity, 0};
  } else if (name == "cc" && args.count() == 2) {
    const auto controller = args.integer(0, kMaxData);
    const auto value = args.integer(1, kMaxData);
    if (controller && value) return NoteCommand{Kind::Controller, static_cast<uint8_t>(*controller), 0.0, *value};
  } else if (name == "bend" && args.count() == 1) {
    if (const auto value = args.integer(0, kMaxBend)) return NoteCommand{Kind::PitchBend, 0, 0.0, *value};
  } else if (name == "pressure" && args.count() == 1) {
    if (const auto value = args.integer(0, kMaxData)) return NoteCommand{Kind::ChannelPressure, 0, 0.0, *value};
  }
  return std::nullopt;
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
  const std::optional<NoteCommand> command =
      parse_command(words[1], Arguments(std::span<const std::string_view>(words).subspan(2)));
  if (!command) {
    error = "expected \"on <key> <velocity>\", \"off <key> [<velocity>]\", \"cc <n> <value>\", "
            "\"bend <value>\" or \"pressure <value>\" with values in range";
    return {};
  }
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

#pragma once
// The arguments of one plugin-host command, read in order: its options with their values, and the
// plug-in's path among them. The first mistake ends the reading and is kept as one line that names
// the argument and, for a bad value, the value.
#include <charconv>
#include <span>
#include <string>
#include <string_view>

namespace plugin_host {

class CommandArguments {
 public:
  // `command` names the command in messages ("render"). `args` follow the command's word and
  // outlive this.
  CommandArguments(std::string command, std::span<char* const> args);

  // The next argument into `arg`; false at the end or after a mistake.
  bool next(std::string_view& arg);
  // The value after `option`, the argument just read; false, noting it missing, at the end.
  bool text(std::string_view option, std::string& value);
  // The value after `option` as a number that `fits`; false, noting the value, when it is none.
  // `wanted` says what the option takes, e.g. "a whole number of frames".
  template <typename Number, typename Fits>
  bool number(std::string_view option, Number& value, std::string_view wanted, Fits fits) {
    std::string value_text;
    if (!text(option, value_text)) return false;
    const char* end = value_text.data() + value_text.size();
    Number read{};
    const auto [last, status] = std::from_chars(value_text.data(), end, read);
    if (status != std::errc() || last != end || !fits(read)) return bad_value(option, value_text, wanted);
    value = read;
    return true;
  }
  // Notes that `option` does not take `value`; false.
  bool bad_value(std::string_view option, std::string_view value, std::string_view wanted);
  // Takes `arg` as the plug-in's path when it is the first argument that is no option; otherwise
  // notes it as unknown.
  void path_or_unknown(std::string_view arg, std::string& path);
  // Notes a mistake found beside the reading, such as an option missing; the first one stays.
  void fail(std::string message);
  // The first mistake; empty when there was none.
  const std::string& error() const { return error_; }

 private:
  std::string command_;
  std::span<char* const> args_;
  size_t next_ = 0;
  std::string error_;
};

}  // namespace plugin_host

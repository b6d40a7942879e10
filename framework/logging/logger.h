#pragma once
#include <functional>
#include <string_view>

namespace framework::log {

enum class Level { Trace, Debug, Info, Warn, Error };

// Lines below this level are not printed; the test sink still receives them.
constexpr Level kPrintThreshold = Level::Info;

// Installs the process-wide logger (standard error, or the file named by VORNIKEL_LOG) with its
// terminate and fatal-signal handlers. Later calls find it installed and do nothing. Any thread.
// Lines written before installation go to standard error.
void install();

// The five-character label a line starts with: "TRACE", "DEBUG", " INFO", " WARN", "ERROR".
std::string_view label(Level level);

// Writes one line "LABEL target: message". Never call from the audio thread above trace level;
// a trace line that is not printed returns before it allocates or locks (unless a test sink is set).
void write(Level level, std::string_view target, std::string_view message) noexcept;
void writef(Level level, const char* target, const char* format, ...) noexcept __attribute__((format(printf, 3, 4)));

inline void trace(std::string_view target, std::string_view message) { write(Level::Trace, target, message); }
inline void debug(std::string_view target, std::string_view message) { write(Level::Debug, target, message); }
inline void info(std::string_view target, std::string_view message) { write(Level::Info, target, message); }
inline void warn(std::string_view target, std::string_view message) { write(Level::Warn, target, message); }
inline void error(std::string_view target, std::string_view message) { write(Level::Error, target, message); }

// Tests: every line, at every level, also goes to this sink while it is set (empty to clear).
// The sink is called under the logger's lock, one line at a time: it must not log itself.
using Sink = std::function<void(Level, std::string_view target, std::string_view message)>;
void set_test_sink(Sink sink);

}  // namespace framework::log

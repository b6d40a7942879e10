#pragma once
#include <string>

namespace framework::jack_messages {

// libjack prints its errors to standard error and its notes to standard output, from any of its
// threads, and a client that only finds no server running gets five lines of them. Routed here,
// they become the standalone's own lines: those of a probe that finds no server are dropped, and
// any other is printed once (a text that comes again is not repeated), after the program's name.

// From here on libjack's messages come here, each printed after "`program`: ". Main thread, before
// the first call into libjack.
void route(const std::string& program);

// The messages from here to end_probe are held back. Any thread; one probe at a time.
void begin_probe();
// Drops the messages held back when the probe `found_no_server` (its socket missing or refusing),
// and prints them otherwise; later messages are printed as they come.
void end_probe(bool found_no_server);

}  // namespace framework::jack_messages

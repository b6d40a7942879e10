/*
 * Builds the help text by joining two constant blocks around the script's lines, which come from
 * script.h. Nothing here is derived from the code that reads the options, so a changed option,
 * limit or order of steps has to be changed in these texts by hand as well.
 */
#include "tools/plugin-host/commands/usage.h"

#include "tools/plugin-host/script.h"

namespace plugin_host {
namespace {

// Limits repeated here live elsewhere: 768000 is kMostSampleRate, and 1..8 is the range gui's
// read_option tests for --instances. The default of one second is the rate taken as a count of
// frames, so --rate 44100 without --frames writes 44100 frames. State, preset and settings are
// listed in the order prepare applies them, where a later one overrides an earlier: a --param wins
// over the same parameter in the preset. The closing blank line sets off the script's lines that
// follow.
constexpr const char* kCommands =
    "usage: plugin-host <plugin.clap | plugin.vst3>\n"
    "       plugin-host render <plugin.clap | plugin.vst3> --out <file.wav> [--script <file>]\n"
    "                          [--rate <Hz>] [--block <frames>] [--frames <count>] [--state <file>]\n"
    "                          [--save-state <file>] [--preset <name | number>] [--param <id>=<value>]...\n"
    "       plugin-host gui <plugin.clap | plugin.vst3> [--size <width>x<height>] [--scale <factor>] [--audio]\n"
    "                       [--rate <Hz>] [--block <frames>] [--instances <1..8>]\n"
    "       plugin-host --help\n"
    "\n"
    "The first form prints the plug-in's identity, ports and parameters; for Vornikel also each\n"
    "parameter's id text, which --param takes, and the factory presets, which --preset takes.\n"
    "\n"
    "`render` plays the script through process and writes --frames frames (default: one second) as a\n"
    "32-bit float WAV file at --rate (a whole number of Hz from 1 to 768000, default 48000), in blocks\n"
    "of at most --block frames (default 512). Before the first block it loads the saved state of\n"
    "--state, then applies the factory preset --preset (its name, e.g. \"Sir Halbrin\", or its number 0\n"
    "to 50; only Vornikel has them), then sets each --param in order: an id text (e.g. fx_delay_on) or\n"
    "listed number, and a plain value in the parameter's range (e.g. fx_delay_on=1). After the render,\n"
    "--save-state writes the plug-in's saved state, the bytes --state reads, as a host keeps them; with\n"
    "--frames 0 it holds the state, preset and settings alone. On any error every output file is left\n"
    "as it was, and a stop signal (Ctrl-C, SIGTERM, SIGHUP) takes the temporary files it made with it.\n"
    "--out may be a pipe or a device too: --out /dev/stdout writes the WAV file to standard output,\n"
    "and plugin-host's own lines then go to standard error. No two of --out, --save-state, --script\n"
    "and --state may name one file, but for --state and --save-state (read, then saved over).\n"
    "\n";

// The exit statuses at the end hold for all the commands, not for gui alone, and follow
// ExitStatus. What separates 1 from 2 is the kind of mistake, not when it is found: render's
// read_script gives 1 for a script it cannot read but 2 for a line that is not an event. A --scale
// can be refused at two points: read_option turns down 0 or an infinite factor as a misuse, while
// a finite one above 0 that the editor refuses is only logged.
constexpr const char* kGui =
    "\n"
    "`gui` embeds the plug-in's editor in a window of its own and reads commands from standard input,\n"
    "one a line: open, close, size <width> <height> (physical pixels, asked of the editor), window-size\n"
    "<width> <height> (the host window alone, the editor not asked), scale <factor>, show, hide (CLAP),\n"
    "key <virtual key code> <character code> (VST3: the view's onKeyDown and onKeyUp; logs \"not taken\"\n"
    "for a key the view leaves to the host), get-size, values, set <id> <plain> (an id as --param takes\n"
    "it; logs the value the plug-in then holds), png <file>, wav <file> <frames> (with --audio),\n"
    "destroy-window, quit. Closing the host window ends it as quit does. Without --size the editor opens\n"
    "at the size the plug-in reports. A --scale the editor refuses is logged as scale's failures are, and\n"
    "the editor opens at scale 1. It logs each gesture step the plug-in sends, with the thread it came\n"
    "on. With --instances N, N instances of the plug-in each get a window; a command then starts\n"
    "with the instance's number (\"2 open\"), each instance's lines start with it, and closing an\n"
    "instance's window closes that instance. A png after open, size, scale or show waits until the\n"
    "editor has drawn what was asked (at most two seconds), and logs when it had not. A png or wav\n"
    "whose file cannot be written logs why, and gui goes on but exits with status 1 when it ends: a\n"
    "script that drives it relies on its files.\n"
    "Other commands it cannot carry out are answered in the log.\n"
    "\n"
    "Exit status: 0 when the command did what it was asked; 2 for a mistake in what the command line\n"
    "asks, also one found once the plug-in is loaded (an unknown command, option, parameter id or\n"
    "preset, a value out of range, a bad script line); 1 when a file cannot be read or written, the\n"
    "plug-in cannot be loaded, or something fails while it runs.\n";

}  // namespace

// The blocks are plain pointers, which + cannot join, so the first is made a std::string and the
// additions run from left to right.
std::string usage_text() { return std::string(kCommands) + kScriptLines + kGui; }

}  // namespace plugin_host

#pragma once
// SIGINT, SIGTERM and SIGHUP end plugin-host as they always would (a shell sees 128 + the signal),
// but first take with them the temporary files the run has made and not yet renamed into place. The
// main thread may be blocked when one comes (in the open of a FIFO nobody reads), so a handler does
// it, which only unlinks the names recorded here: nothing else is ever removed.
#include <fcntl.h>

#include <string>

namespace plugin_host {

// Main thread, first thing: a signal ignored when the program started (a background job's SIGINT)
// stays ignored.
void remove_temporaries_on_stop_signals();

// Makes the new file `path` (O_CREAT | O_EXCL with `flags`) and records it for removal, with the stop
// signals held off meanwhile, so that no signal comes between the two. Its descriptor, or -1 with
// errno set.
int create_temporary_file(const std::string& path, int flags);

// The file at `path` is no longer this run's to remove: renamed into place, or removed already.
void forget_temporary_file(const std::string& path);

}  // namespace plugin_host

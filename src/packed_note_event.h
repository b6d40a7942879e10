#pragma once
// The plug-in's code names the note event of the synthesis library without its namespace.
#include "drevolt/packed_note_event.h"

namespace vornikel {

using drevolt::PackedNoteEvent;

}  // namespace vornikel

#pragma once
#include <cstdint>

#include "framework/blocks/block_splitter.h"
#include "framework/clap/abi/events.h"
#include "framework/blocks/transport_info.h"

namespace framework::clap {

// What became of one host event: taken for the splitter, ignored (a kind we do not use), or
// dropped as malformed (a key outside 0..127 other than "any", bad MIDI, a short record).
enum class EventFate { Taken, Ignored, Malformed };

struct ConvertedEvent {
  EventFate fate = EventFate::Ignored;
  BlockEvent event;  // meaningful when taken
};

// Audio thread; pure. Notes, MIDI 1.0 channel messages, parameter values (plain, as CLAP sends
// them) and transport become block events.
ConvertedEvent convert_event(const clap_event_header& header);

// The MIDI 1.0 channel message in `data` as a host note event (time left at 0).
ConvertedEvent convert_midi(const uint8_t (&data)[3]);

// The tempo of a transport record when it carries one (finite and positive); null gives none.
TransportInfo convert_transport(const clap_event_transport* transport);

}  // namespace framework::clap

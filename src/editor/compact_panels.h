#pragma once
// The Compact's two panels on the organ page: "Voices" (the registration readout, the seven voice tabs,
// the five Multi-Tone Booster tabs and the manual bass level) and "Tone" (the octave filter rows and the
// sharp-voice resonators over the four tone knobs). Rebuilt from the parameters at every view build;
// window thread.
#include "src/editor/organ_blocks.h"

namespace vornikel {

class VornikelParams;

namespace compact {

// What the tabs sound: the Booster's footages while MTB On is down, else the voice tabs; a warning when
// nothing would sound in the treble.
RegistrationReadout compact_readout(const VornikelParams& params);
OrganElement voices_panel(const VornikelGui& gui);
toolkit::BoxFrame<EditorMessage> tone_panel(const VornikelGui& gui);

}  // namespace compact
}  // namespace vornikel

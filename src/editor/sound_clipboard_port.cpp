/*
 * Forwards copy and paste to the sound-text functions, keeping no state and returning their errors
 * unchanged.
 */
#include "src/editor/sound_clipboard_port.h"

#include "src/sound_clipboard.h"

namespace vornikel {

std::optional<drevolt::TextError> SystemSoundClipboard::copy(const VornikelParams& params) {
  return write_sound_text(params);
}

drevolt::TextResult<drevolt::Sound> SystemSoundClipboard::paste() { return read_sound_text(); }

}  // namespace vornikel

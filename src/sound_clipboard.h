#pragma once
// Copy and Paste of a whole sound as plain text through the system clipboard. Editor thread:
// each call blocks it until the clipboard service answers (a paste at most for the service's
// timeout per piece). The service is opened anew on every call.
#include <optional>
#include <string>

#include "drevolt/params/fx/fx_params.h"
#include "drevolt/sound/sound.h"
#include "drevolt/sound_text/text_result.h"
#include "src/params/vornikel_params.h"

namespace vornikel {

// Puts `text` on the clipboard. The error, none on success: "clipboard open failed: {reason}"
// or "clipboard write failed: {reason}", the reason being the service's own.
std::optional<drevolt::TextError> clipboard_write_text(std::string text);
// The clipboard's text, possibly empty, or "clipboard open failed: {reason}" or
// "clipboard read failed: {reason}".
drevolt::TextResult<std::string> clipboard_read_text();

// Copy: the current sound as text onto the clipboard; the error of clipboard_write_text.
std::optional<drevolt::TextError> write_sound_text(const VornikelParams& params, const drevolt::FxParams& fx);
// Paste: the sound the clipboard's text holds, or the error of clipboard_read_text, then of
// drevolt::sound_from_text ("the clipboard is empty" among them). Touches no parameter.
drevolt::TextResult<drevolt::Sound> read_sound_text();

}  // namespace vornikel

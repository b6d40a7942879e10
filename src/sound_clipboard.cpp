/*
 * Carries a sound to and from the system clipboard in two layers. The text functions open the
 * clipboard, make one transfer and turn a service error into a TextError; the sound functions sit
 * on top and convert between that text and a sound. Errors travel as return values, so a failed
 * read reaches the caller before any parsing starts.
 */
#include "src/sound_clipboard.h"

#include <utility>

#include "drevolt/sound_text/sound_text_reader.h"
#include "drevolt/sound_text/sound_text_writer.h"
#include "framework/clipboard/clipboard.h"
#include "src/current_sound.h"

namespace vornikel {

namespace {

drevolt::TextError failure(const char* what, const std::string& reason) {
  return {std::string("clipboard ") + what + " failed: " + reason};
}

}  // namespace

std::optional<drevolt::TextError> clipboard_write_text(std::string text) {
  framework::ClipboardOpening opening = framework::Clipboard::open();
  if (!opening.clipboard) return failure("open", opening.error);
  const framework::ClipboardStatus status = opening.clipboard->set_text(std::move(text));
  if (!status.ok()) return failure("write", status.error);
  return std::nullopt;
}

drevolt::TextResult<std::string> clipboard_read_text() {
  framework::ClipboardOpening opening = framework::Clipboard::open();
  if (!opening.clipboard) return failure("open", opening.error);
  framework::ClipboardText got = opening.clipboard->get_text();
  if (!got.ok()) return failure("read", got.error);
  // A member of a local struct is not moved implicitly on return, so without std::move the text
  // would be copied.
  return std::move(got.text);
}

std::optional<drevolt::TextError> write_sound_text(const VornikelParams& params, const drevolt::FxParams& fx) {
  return clipboard_write_text(drevolt::sound_to_text(current_sound(params, fx)));
}

drevolt::TextResult<drevolt::Sound> read_sound_text() {
  const drevolt::TextResult<std::string> text = clipboard_read_text();
  // A string result cannot be returned as a Sound result, so the error is taken out and wrapped
  // again.
  if (!text.ok()) return drevolt::TextError{text.error()};
  return drevolt::sound_from_text(text.value());
}

}  // namespace vornikel

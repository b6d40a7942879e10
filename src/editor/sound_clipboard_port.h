#pragma once
// Copy and Paste of the whole sound as the editor sees them; the system clipboard in the product,
// a fake in tests. Window thread.
#include <optional>

#include "drevolt/sound/sound.h"
#include "drevolt/sound_text/text_result.h"
#include "src/params/vornikel_params.h"

namespace vornikel {

class SoundClipboardPort {
 public:
  virtual ~SoundClipboardPort() = default;
  // The error text, none on success.
  virtual std::optional<drevolt::TextError> copy(const VornikelParams& params) = 0;
  virtual drevolt::TextResult<drevolt::Sound> paste() = 0;
};

// The X11 clipboard through write_sound_text and read_sound_text.
class SystemSoundClipboard final : public SoundClipboardPort {
 public:
  std::optional<drevolt::TextError> copy(const VornikelParams& params) override;
  drevolt::TextResult<drevolt::Sound> paste() override;
};

}  // namespace vornikel

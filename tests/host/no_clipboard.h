#pragma once
// A sound clipboard for the editor's layout probes: copies go nowhere, a paste finds nothing.
#include <optional>

#include "src/editor/sound_clipboard_port.h"

namespace test_support {

class NoClipboard final : public vornikel::SoundClipboardPort {
 public:
  std::optional<drevolt::TextError> copy(const vornikel::VornikelParams&) override { return std::nullopt; }
  drevolt::TextResult<drevolt::Sound> paste() override { return drevolt::TextError{"none"}; }
};

}  // namespace test_support

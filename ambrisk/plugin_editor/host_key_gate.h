#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/editor/editor_window.h"
#include "toolkit/input/key_interest.h"

namespace ambrisk {

// Decides which of the keys a host offers the view are the editor's, so that the host keeps the
// others (its transport's space bar, its shortcuts). A press is taken when the key interest the
// window last published takes it; a release when its press was taken, or while every key is taken.
// The host's thread only.
class HostKeyGate {
 public:
  bool take(const framework::EditorKeyEvent& key, toolkit::KeyInterest interest);

 private:
  // A host may never send the release of a press; the oldest taken presses are forgotten.
  static constexpr std::size_t kMaxHeld = 16;

  struct HeldKey {
    int16_t virtual_key;
    char16_t character;
    friend bool operator==(const HeldKey&, const HeldKey&) = default;
  };

  bool take_release(const framework::EditorKeyEvent& key, toolkit::KeyInterest interest);

  std::vector<HeldKey> held_;  // presses taken and not yet released
};

}  // namespace ambrisk

/*
 * Keeps a list of the accepted presses, each known by its virtual key and character together. A
 * press that the interest takes is added, and its release finds and removes it, so a release
 * follows its press even if the interest has changed in between.
 */
#include "ambrisk/plugin_editor/host_key_gate.h"

#include <algorithm>
#include <variant>

#include "ambrisk/plugin_editor/host_key_event.h"

namespace ambrisk {

bool HostKeyGate::take(const framework::EditorKeyEvent& key, toolkit::KeyInterest interest) {
  if (!key.pressed) return take_release(key, interest);
  const toolkit::Event event = host_key_event(key);
  const auto* press = std::get_if<toolkit::KeyPressed>(&event);
  if (press == nullptr || !interest.takes(*press)) return false;
  const HeldKey held{key.virtual_key, key.character};
  // A repeated press of a held key is taken again but listed once, so a single release clears it.
  if (std::find(held_.begin(), held_.end(), held) == held_.end()) {
    // Entries are in order of arrival, so the front one is the oldest; dropping it first keeps the
    // list at 16.
    if (held_.size() == kMaxHeld) held_.erase(held_.begin());
    held_.push_back(held);
  }
  return true;
}

bool HostKeyGate::take_release(const framework::EditorKeyEvent& key, toolkit::KeyInterest interest) {
  const auto held = std::find(held_.begin(), held_.end(), HeldKey{key.virtual_key, key.character});
  const bool pressed_here = held != held_.end();
  if (pressed_here) held_.erase(held);
  return pressed_here || interest.takes_every_key();
}

}  // namespace ambrisk

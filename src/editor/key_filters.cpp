/*
 * Translates toolkit input events into small editor values: one filter yields a preset browser
 * action from the named key, the other a note press, release or release-all from the physical key.
 * Both are stateless and answer nullopt for what they don't handle. A press and its release go
 * through the same table, so they carry the same character and can be paired.
 */
#include "src/editor/key_filters.h"

#include <array>
#include <utility>
#include <variant>

namespace vornikel {

namespace {

using toolkit::PhysicalKey;

constexpr std::array<std::pair<PhysicalKey, char>, 20> kNoteKeys{{
    {PhysicalKey::KeyA, 'a'}, {PhysicalKey::KeyD, 'd'}, {PhysicalKey::KeyE, 'e'}, {PhysicalKey::KeyF, 'f'},
    {PhysicalKey::KeyG, 'g'}, {PhysicalKey::KeyH, 'h'}, {PhysicalKey::KeyJ, 'j'}, {PhysicalKey::KeyK, 'k'},
    {PhysicalKey::KeyL, 'l'}, {PhysicalKey::KeyO, 'o'}, {PhysicalKey::KeyP, 'p'}, {PhysicalKey::KeyS, 's'},
    {PhysicalKey::KeyT, 't'}, {PhysicalKey::KeyU, 'u'}, {PhysicalKey::KeyW, 'w'}, {PhysicalKey::KeyX, 'x'},
    {PhysicalKey::KeyY, 'y'}, {PhysicalKey::KeyZ, 'z'}, {PhysicalKey::Quote, '\''}, {PhysicalKey::Semicolon, ';'},
}};

std::optional<char> note_key_character(PhysicalKey key) {
  for (const auto& [physical, character] : kNoteKeys) {
    if (physical == key) return character;
  }
  return std::nullopt;
}

}  // namespace

std::optional<BrowserKey> preset_browser_key_filter(const toolkit::Event& event, toolkit::EventStatus status) {
  const auto* pressed = std::get_if<toolkit::KeyPressed>(&event);
  if (pressed == nullptr) return std::nullopt;
  switch (pressed->key.named) {
    case toolkit::NamedKey::Enter:
      if (status == toolkit::EventStatus::Captured) return std::nullopt;
      return BrowserKey::Keep;
    case toolkit::NamedKey::ArrowDown:
      return BrowserKey::StepDown;
    case toolkit::NamedKey::ArrowUp:
      return BrowserKey::StepUp;
    case toolkit::NamedKey::Escape:
      return BrowserKey::Cancel;
    default:
      return std::nullopt;
  }
}

std::optional<ComputerKey> computer_key_filter(const toolkit::Event& event, toolkit::EventStatus status) {
  // The status has no say here: once the focus is lost, key releases may go to another window and
  // held notes would sound on. The 0 stands for no note key.
  if (std::holds_alternative<toolkit::WindowUnfocused>(event)) return ComputerKey{ComputerKey::ReleaseAll, 0};
  if (const auto* pressed = std::get_if<toolkit::KeyPressed>(&event)) {
    // A held key sends repeated presses, which would strike its note again and again.
    if (status == toolkit::EventStatus::Captured || pressed->repeat) return std::nullopt;
    if (pressed->modifiers.ctrl() || pressed->modifiers.alt()) return std::nullopt;
    const std::optional<char> character = note_key_character(pressed->physical);
    if (!character) return std::nullopt;
    return ComputerKey{ComputerKey::Press, *character};
  }
  if (const auto* released = std::get_if<toolkit::KeyReleased>(&event)) {
    // Neither modifiers nor capture are checked, so a note begun before Ctrl went down still ends.
    const std::optional<char> character = note_key_character(released->physical);
    if (!character) return std::nullopt;
    return ComputerKey{ComputerKey::Release, *character};
  }
  return std::nullopt;
}

}  // namespace vornikel

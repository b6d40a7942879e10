#pragma once

// KeyInterest: which keys a program takes when the host offers them to its window. A host that hands
// keys to the focused plug-in view keeps every key the view does not take (its transport's space bar,
// its shortcuts), so the answer must be exact: every key while a text input has the focus, else only
// the named keys the program's event sources listen to. Packed into one word, so the window thread
// can publish it and the host's thread read it without a lock.

#include <cstdint>

#include "toolkit/input/events.h"
#include "toolkit/input/keys.h"

namespace toolkit {

class KeyInterest {
 public:
  constexpr KeyInterest() = default;  // no key
  static constexpr KeyInterest every_key() { return KeyInterest(kEveryKey); }
  static constexpr KeyInterest from_bits(std::uint64_t bits) { return KeyInterest(bits); }

  constexpr KeyInterest with(NamedKey key) const { return KeyInterest(bits_ | bit(key)); }
  constexpr KeyInterest with(KeyInterest other) const { return KeyInterest(bits_ | other.bits_); }

  // A press is taken when its named key is of interest, or any press while every key is. A release
  // carries no logical key: whoever took the press decides it.
  bool takes(const KeyPressed& press) const {
    return (bits_ & kEveryKey) != 0 || (press.key.named != NamedKey::None && (bits_ & bit(press.key.named)) != 0);
  }
  constexpr bool takes_every_key() const { return (bits_ & kEveryKey) != 0; }
  constexpr std::uint64_t bits() const { return bits_; }

  friend bool operator==(const KeyInterest&, const KeyInterest&) = default;

 private:
  static constexpr std::uint64_t kEveryKey = std::uint64_t{1} << 63;
  static constexpr std::uint64_t bit(NamedKey key) { return std::uint64_t{1} << static_cast<unsigned>(key); }

  constexpr explicit KeyInterest(std::uint64_t bits) : bits_(bits) {}

  std::uint64_t bits_ = 0;
};

}  // namespace toolkit

// Any pasted bytes give a sound whose enumerations name real variants, or one of the format's
// error texts; never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "drevolt/params/fx/fx_enums.h"
#include "drevolt/sound/organ_enums.h"
#include "drevolt/sound_text/sound_text_reader.h"
#include "drevolt/sound_text/sound_text_writer.h"

namespace {

using namespace drevolt;

// Relies on the variants being numbered from 0 without gaps. A negative value becomes a huge
// size_t in the cast and fails the same comparison.
template <TextEnum Enum>
void require_variant(Enum value) {
  if (static_cast<std::size_t>(value) >= variant_count<Enum>()) std::abort();
}

// Keys and values from the input can be part of an error, so apart from the two whole messages
// only the fixed start, end or middle is compared.
bool is_known_error(std::string_view error) {
  for (std::string_view whole : {"the clipboard is empty", "the clipboard doesn't hold a Vornikel sound"}) {
    if (error == whole) return true;
  }
  if (error.starts_with("line ") && error.ends_with(": expected `key = value`")) return true;
  if (error.starts_with("missing key: ") || error.starts_with("unknown ")) return true;
  for (std::string_view reason : {": cannot parse float from empty string", ": invalid float literal",
                                  ": cannot parse integer from empty string", ": invalid digit found in string",
                                  ": number too large to fit in target type", ": number too small to fit in target type"}) {
    if (error.ends_with(reason)) return true;
  }
  // The offending value follows this phrase, so it can stand anywhere in the message.
  return error.find(": expected true/false, got ") != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // The view carries its length because the bytes have no terminator and can hold zeros
  // themselves.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TextResult<Sound> sound = sound_from_text(text);
  if (!sound.ok()) {
    if (!is_known_error(sound.error())) std::abort();
    return 0;
  }
  const Sound& s = sound.value();
  require_variant(s.model);
  require_variant(s.bass_level);
  require_variant(s.fx.dist_shape);
  require_variant(s.fx.chorus_shape);
  require_variant(s.fx.flanger_shape);
  require_variant(s.fx.delay_type);
  require_variant(s.fx.reverb_type);
  require_variant(s.fx.fxfilter_mode);
  require_variant(s.fx.rotary_speed);
  // The voice count is a plain number, not an enumeration, so its range of 1 to 4 needs a check of
  // its own.
  if (s.fx.chorus_voices < 1 || s.fx.chorus_voices > 4) std::abort();
  // What was read writes out and reads back to the same text.
  const std::string written = sound_to_text(s);
  const TextResult<Sound> again = sound_from_text(written);
  // Texts are compared rather than sounds: a value may lose digits when first written, but the
  // written form must then stay the same.
  if (!again.ok() || sound_to_text(again.value()) != written) std::abort();
  return 0;
}

#pragma once
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace drevolt {

// The three texts of one enumeration variant.
struct EnumText {
  std::string_view display_name;  // shown by the host and the editor
  std::string_view id;            // stable id written to the saved state; never changes
  std::string_view name;          // the word of the plain-text sound format
};

// Specialised once per enumeration with `static constexpr std::array<EnumText, N> variants`,
// variant 0 first, so every enumeration's texts come from one table of one shape.
template <typename Enum>
struct EnumTexts;

template <typename Enum>
concept TextEnum = std::is_enum_v<Enum> && requires {
  { EnumTexts<Enum>::variants[0] } -> std::convertible_to<EnumText>;
};

template <TextEnum Enum>
constexpr std::size_t variant_count() {
  return EnumTexts<Enum>::variants.size();
}

// The texts of a variant. Every value of a TextEnum names a listed variant: records and
// parsers only ever build listed ones.
template <TextEnum Enum>
constexpr const EnumText& enum_text(Enum value) {
  return EnumTexts<Enum>::variants[static_cast<std::size_t>(value)];
}

template <TextEnum Enum>
constexpr std::string_view display_name(Enum value) {
  return enum_text(value).display_name;
}

template <TextEnum Enum>
constexpr std::string_view stable_id(Enum value) {
  return enum_text(value).id;
}

template <TextEnum Enum>
constexpr std::string_view name(Enum value) {
  return enum_text(value).name;
}

// The variant whose sound-format name equals `text` exactly (letter case included).
template <TextEnum Enum>
constexpr std::optional<Enum> enum_from_name(std::string_view text) {
  const auto& variants = EnumTexts<Enum>::variants;
  for (std::size_t i = 0; i < variants.size(); ++i) {
    if (variants[i].name == text) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

}  // namespace drevolt

/*
 * Copies the effect parameters into a held FxSettings, doing as little as the sample allows. A
 * full read visits the fields and lists the float smoothers still in motion; later samples step
 * only that list until it empties or a change forces another full read. The list points into the
 * parameter set, so a different set also forces one.
 */
#include "drevolt/modulation/smoothed_fx_settings.h"

#include <algorithm>
#include <type_traits>

#include "drevolt/params/fx/fx_settings_fields.h"

namespace drevolt {

namespace {

template <typename Enum>
Enum variant_or_first(const framework::EnumParameter& parameter) {
  // The range is checked before the cast, so a stored -1 gives the first variant.
  const int32_t value = parameter.value();
  return value >= 0 && static_cast<size_t>(value) < variant_count<Enum>() ? static_cast<Enum>(value) : Enum{};
}

}  // namespace

const FxSettings& SmoothedFxSettings::next(FxParams& fx) {
  const uint32_t changes = fx.changes.count();
  changed_ = true;
  if (read_from_ != &fx || changes != seen_changes_) {
    read_from_ = &fx;
    seen_changes_ = changes;
    read_all(fx);
  } else if (glide_count_ != 0) {
    step_glides();
  } else {
    changed_ = false;
  }
  return settings_;
}

void SmoothedFxSettings::read_all(FxParams& fx) {
  glide_count_ = 0;
  for_each_fx_field(fx, [this](auto field, auto& parameter) {
    using Value = std::remove_reference_t<decltype(settings_.*field)>;
    if constexpr (std::is_same_v<Value, float>) {
      // "fx_delay_time" declares no smoothing, so its smoother gives the plain value.
      settings_.*field = parameter.smoothed_next();
      if (parameter.gliding() && glide_count_ < kMaxGlides) glides_[glide_count_++] = {&parameter, field};
    } else if constexpr (std::is_same_v<Value, bool>) {
      settings_.*field = parameter.value();
    } else if constexpr (std::is_same_v<Value, uint8_t>) {
      // Clamped first because the cast alone would wrap 256 to 0.
      settings_.*field = static_cast<uint8_t>(std::clamp(parameter.value(), 0, 255));
    } else {
      settings_.*field = variant_or_first<Value>(parameter);
    }
  });
}

// A glide that lands leaves the list; the rest keep their places.
void SmoothedFxSettings::step_glides() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < glide_count_; ++i) {
    const Glide glide = glides_[i];
    settings_.*glide.field = glide.parameter->smoothed_next();
    // Compacts in place: kept never passes i, so no unread entry is overwritten. If the second of
    // three lands, the third moves to index 1.
    if (glide.parameter->gliding()) glides_[kept++] = glide;
  }
  glide_count_ = kept;
}

}  // namespace drevolt

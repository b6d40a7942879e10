/*
 * Builds the three single-parameter elements, each joining a fixed word to its label, so the label
 * "8'" gives "Slider 8'" or "Booster 8'".
 */
#include "src/params/element_groups.h"

#include <string>

namespace vornikel {

ContinentalSlider::ContinentalSlider(std::string_view label, float level)
    : slider("Slider " + std::string(label), level,
             {.range = framework::ValueRange::linear(0.0f, 8.0f), .text = framework::rounded_text(1)}) {}

// This element saves no fields, so any that arrive are only passed to the log and the slider keeps
// its value. The two tab types below do the same.
void ContinentalSlider::load_fields(const framework::PersistedFields& fields) {
  framework::log_unknown_fields(fields, kParamsLogTarget);
}

VoiceTab::VoiceTab(std::string_view label, bool on) : tab("Tab " + std::string(label), on) {}

void VoiceTab::load_fields(const framework::PersistedFields& fields) {
  framework::log_unknown_fields(fields, kParamsLogTarget);
}

BoosterTab::BoosterTab(std::string_view label, bool on) : mtb("Booster " + std::string(label), on) {}

void BoosterTab::load_fields(const framework::PersistedFields& fields) {
  framework::log_unknown_fields(fields, kParamsLogTarget);
}

}  // namespace vornikel

/*
 * Packs a control's description into a WidgetFacts and reads its disabled state back; the marker
 * is appended after the caller's texts, and facts_disabled checks the last text alone, so that
 * order must hold.
 */
#include "ambrisk/widgets/control_facts.h"

#include <utility>

namespace ambrisk {

toolkit::WidgetFacts control_facts(const char* kind, const toolkit::Rect& bounds, toolkit::SizeRules rules,
                                   std::vector<std::string> texts, bool disabled, std::vector<toolkit::Color> colors) {
  toolkit::WidgetFacts facts;
  facts.kind = kind;
  facts.bounds = bounds;
  facts.rules = rules;
  facts.texts = std::move(texts);
  if (disabled) facts.texts.emplace_back(DISABLED_FACT);
  facts.colors = std::move(colors);
  return facts;
}

bool facts_disabled(const toolkit::WidgetFacts& facts) {
  return !facts.texts.empty() && facts.texts.back() == DISABLED_FACT;
}

}  // namespace ambrisk

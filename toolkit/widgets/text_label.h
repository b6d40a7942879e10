#pragma once

// TextLabel: text in one font, size and colour, split into lines at "\n", each line aligned left,
// centred or right within the label's width. Width and height are fixed, fill or shrink; shrink takes
// the measured text (the widest line; line count × line height × size). Without a colour of its own the
// label takes the inherited text colour. No state; it publishes nothing.

#include <optional>
#include <string>
#include <utility>

#include "toolkit/layout/layout_rules.h"
#include "toolkit/runtime/widget.h"

namespace toolkit {

struct TextLabelSettings {
  std::string text;
  Font font;
  float size = 16.0f;
  float line_height = 1.3f;  // a factor of the size
  std::optional<Color> color;
  SizeRules rules;
  HorizontalAlignment align_x = HorizontalAlignment::Left;
};

// The text's own size: the widest line and the lines' total height.
Size measure_text_label(const TextLabelSettings& settings, const TextMeasure& measure);
LayoutBox layout_text_label(const TextLabelSettings& settings, const TextMeasure& measure, const SizeLimits& limits);
// One text record per line, top to bottom from the top of the bounds.
void draw_text_label(const TextLabelSettings& settings, Painter& painter, const DrawContext& context,
                     const Rect& bounds);
WidgetFacts text_label_facts(const TextLabelSettings& settings, const Rect& bounds);

template <class Msg>
class TextLabel final : public Widget<Msg> {
 public:
  explicit TextLabel(std::string text) { settings_.text = std::move(text); }

  TextLabel font(Font font) && { return set(settings_.font, std::move(font)); }
  TextLabel size(float size) && { return set(settings_.size, size); }
  TextLabel line_height(float factor) && { return set(settings_.line_height, factor); }
  TextLabel color(Color color) && { return set(settings_.color, std::optional<Color>(color)); }
  TextLabel width(LengthRule rule) && { return set(settings_.rules.width, rule); }
  TextLabel height(LengthRule rule) && { return set(settings_.rules.height, rule); }
  TextLabel align_x(HorizontalAlignment alignment) && { return set(settings_.align_x, alignment); }

  const TextLabelSettings& settings() const { return settings_; }

  SizeRules size_rule() const override { return settings_.rules; }
  LayoutBox layout(StateTree&, const LayoutContext& context, const SizeLimits& limits) override {
    return layout_text_label(settings_, context.text, limits);
  }
  void draw(StateTree&, Painter& painter, const DrawContext& context, const LayoutBox& box,
            const Cursor&) const override {
    draw_text_label(settings_, painter, context, box.bounds);
  }
  void run_operation(StateTree&, const LayoutBox& box, Operation& operation) override {
    operation.leaf(text_label_facts(settings_, box.bounds));
  }

 private:
  template <class Field, class Value>
  TextLabel set(Field& field, Value&& value) {
    field = std::forward<Value>(value);
    return std::move(*this);
  }

  TextLabelSettings settings_;
};

}  // namespace toolkit

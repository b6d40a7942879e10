/*
 * Lays out one axis line of the XY pad and converts between its options and panel rows. An option
 * carries its row index, so a pick can store that index in the axis parameter even though the list
 * skips a row. The value text is computed separately from the selected row.
 */
#include "ambrisk/panels/picklist_panel.h"

#include <optional>
#include <string>
#include <utility>

#include "ambrisk/panels/option_param_edit.h"
#include "ambrisk/panels/panel_picklist.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/looks/ui_scale.h"
#include "toolkit/layout/spacer.h"
#include "toolkit/layout/stack.h"
#include "toolkit/widgets/choice_list.h"
#include "toolkit/widgets/text_label.h"

namespace ambrisk {

namespace {

toolkit::TextLabel<ParamEdit> mono_text(std::string text, toolkit::Color colour) {
  return toolkit::TextLabel<ParamEdit>(std::move(text))
      .font(geist_mono())
      .size(LABEL_TEXT_SIZE)
      .line_height(TEXT_LINE_HEIGHT)
      .color(colour);
}

}  // namespace

std::vector<PadAxisOption> pad_axis_options(const std::vector<drevolt::FxPanelRow>& rows, std::size_t excluded) {
  std::vector<PadAxisOption> options;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Keeps the original row index, not the position in the list: with three rows and row 1
    // excluded, the options carry 0 and 2. The label is a view, so its text must outlive the
    // options.
    if (i != excluded) options.push_back({rows[i].label, i});
  }
  return options;
}

std::string pad_row_value_text(const LiveFxValue& live_fx_value, const drevolt::FxPanelRow& row) {
  const framework::FloatParameter& parameter = *row.parameter;
  std::optional<float> normalized;
  // Asks only when the row has a modulation knob and a callback is set, since calling an empty one
  // would fail. The answer may still be empty.
  if (row.mod_knob != drevolt::kNoModKnob && live_fx_value) normalized = live_fx_value(row.mod_knob);
  // The fallback is normalized too, so live and stored values go through the same unnormalize and
  // text formatting below.
  const float shown = normalized.value_or(parameter.normalize(parameter.plain()));
  return parameter.value_text(parameter.unnormalize(shown)) + parameter.unit();
}

toolkit::Element<ParamEdit> picklist_panel(const LiveFxValue& live_fx_value,
                                           const std::vector<drevolt::FxPanelRow>& rows, toolkit::Color accent,
                                           framework::IntParameter& axis, std::size_t selected, std::size_t excluded,
                                           std::string_view axis_letter) {
  // The pick callback holds this pointer, so the axis parameter must outlive the element.
  framework::IntParameter* axis_parameter = &axis;
  std::vector<toolkit::Element<ParamEdit>> line;
  line.push_back(mono_text(std::string(axis_letter), accent));
  // The selected option is built with the same label and index as its list entry, so the two
  // compare equal. This needs `selected` to differ from `excluded`, or the list would have no such
  // entry.
  line.push_back(panel_picklist(toolkit::ChoiceList<ParamEdit>(
                                    pad_axis_options(rows, excluded),
                                    std::optional<PadAxisOption>(PadAxisOption{rows[selected].label, selected}),
                                    [](const PadAxisOption& option) { return std::string(option.label); },
                                    [axis_parameter](const PadAxisOption& option) {
                                      return option_param_edit(*axis_parameter, option.index);
                                    }),
                                112.0f, accent));
  line.push_back(toolkit::Spacer<ParamEdit>::horizontal());
  line.push_back(mono_text(pad_row_value_text(live_fx_value, rows[selected]), TEXT));
  return toolkit::HStack<ParamEdit>(std::move(line)).spacing(ui_px_6()).align(toolkit::Alignment::Center);
}

}  // namespace ambrisk

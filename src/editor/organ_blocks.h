#pragma once
// Small builders the organ page and its two model sections are assembled from: a caption with a
// hairline, a captioned group, boxes that share a row by fill portions, a titled panel that shares a
// row, the registration readout box and the main panel with the model switch in its title line.
// Pure; run on the window thread at every view build.
//
// The caption here is the organ page's own `mono_label` (caption plus hairline); the widget library's
// `ambrisk::mono_label` is the bare monospaced text it starts with.
#include <cstdint>
#include <string>
#include <string_view>

#include "src/editor/editor_message.h"
#include "toolkit/font.h"
#include "toolkit/layout/box_frame.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/color.h"
#include "toolkit/runtime/element.h"

namespace vornikel {

class VornikelGui;

using OrganElement = toolkit::Element<EditorMessage>;
using OrganColumn = toolkit::VStack<EditorMessage>;

// Whether a Model parameter value selects the Compact; every other value means the Continental.
bool shows_compact_page(int32_t model_value);

// The caption in TEXT_DIM, then a hairline filling the rest of the row (drawn for an empty caption too).
OrganElement mono_label(std::string_view caption);
// One pixel high, filling the width.
OrganElement hairline(toolkit::Color color);
// `mono_label`(caption) above the content.
OrganElement labelled_group(std::string_view caption, OrganElement content);
// The content in a frame of width fill portion n and height fill: boxes in one row share it n₁ : n₂.
OrganElement portion_box(uint16_t portion, OrganElement content);
// A titled panel without trailing element, of width fill portion 1.
toolkit::BoxFrame<EditorMessage> titled_portion_panel(std::string_view title, OrganColumn content);

// What a model's registration sounds like: a summary, a caption, and whether the caption warns.
struct RegistrationReadout {
  std::string summary;
  std::string_view caption;  // static text
  bool warning = false;

  friend bool operator==(const RegistrationReadout&, const RegistrationReadout&) = default;
};

// The readout box: the summary above the caption; a warning dims the summary and lights the caption.
OrganElement registration_readout(RegistrationReadout readout, toolkit::Font summary_font, float summary_size);

// The model's main panel: a titled panel of width fill whose header holds the model switch
// ("Continental", "Compact"; the current model's button active), which sends SetModel.
OrganElement model_header(const VornikelGui& gui, std::string_view title, OrganColumn content);

}  // namespace vornikel

// The controls gallery: every control of the widget library idle, hovered, dragged, disabled and
// modulated, one row per control, for review by eye. Each cell builds its own parameters and runs the
// control through the events that put it in its look, applying the Sets as the editor would.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "ambrisk/widgets/captions.h"
#include "ambrisk/widgets/knob/knob.h"
#include "ambrisk/widgets/looks/label_text.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/segmented/segmented.h"
#include "ambrisk/widgets/sliders/drawbar_slider.h"
#include "ambrisk/widgets/sliders/param_slider.h"
#include "ambrisk/widgets/toggles/power_toggle.h"
#include "ambrisk/widgets/toggles/toggle_switch.h"
#include "drevolt/params/enum_param.h"
#include "drevolt/params/fx/fx_enums.h"
#include "toolkit/runtime/element.h"
#include "tools/editor-snapshots/snapshot.h"

namespace snapshots {
namespace {

using namespace ambrisk;
using toolkit::Painter;
using toolkit::Point;
using toolkit::Rect;

// Draws a table with one row per control and one column per look. rows() pairs a name and a height
// with a cell function, and gallery() calls that function once for each look. A cell creates its
// parameter, sets a base value, adds modulation if the look asks for it, configures the widget and
// passes it to show(). There the widget is laid out, fed events and drawn, with its edits written
// back to the parameter in between. The parameters are locals of the cell, so they live until
// show() has returned.
constexpr float kPi = std::numbers::pi_v<float>;
// Larger than the 780 by 920 page, so neither the text bounds nor the viewport cut anything off.
const Rect kEverywhere{0, 0, 2000, 2000};
// Leaves the space from x 16 for the row names. Five columns of 122 then end at x 760, inside the
// page width of 780.
constexpr float kFirstColumn = 150.0f;
constexpr float kColumnWidth = 122.0f;

enum class Look { Idle, Hovered, Dragged, Disabled, Modulated };
// The order here is the order of the columns. Headings and cells both read this list, so they
// cannot drift apart.
const std::vector<std::pair<Look, const char*>> kLooks{{Look::Idle, "idle"},
                                                       {Look::Hovered, "hovered"},
                                                       {Look::Dragged, "dragged"},
                                                       {Look::Disabled, "disabled"},
                                                       {Look::Modulated, "modulated"}};

void caption(Painter& p, const std::string& text, float x, float y) {
  draw_label_text(p, caption_text(text), geist_mono(toolkit::FontWeight::Medium), toolkit::HorizontalAlignment::Left,
                  TEXT_DIM, CAPTION_TEXT_SIZE, x, y, kEverywhere);
}

// Where a control is grabbed and how far a drag moves it, relative to its top-left corner.
struct Grip {
  Point at;
  // Stays zero for controls that react to the press alone: the dragged look then presses and moves
  // to the same point.
  Point drag{0.0f, 0.0f};
};

// Sends the events of the look to the widget, applies its Sets, and draws it at `origin`.
template <class W>
void show(Painter& p, W widget, Point origin, Look look, Grip grip, toolkit::SizeLimits limits) {
  // Looks for a disabled member at compile time, so widgets without one can still be passed in.
  // For those the flag has no effect and the disabled look would come out like the idle one.
  if constexpr (requires { widget.disabled; }) {
    if (look == Look::Disabled) widget.disabled = true;
  }
  // One state tree serves layout, events and drawing. What the events leave in it, such as a hover
  // or a held drag, is therefore still there when the widget is drawn.
  toolkit::StateTree node = toolkit::make_state_tree(widget);
  // The box is moved to its page position before any event is sent, so hit tests and drawing use
  // the same page coordinates as the cursor.
  const toolkit::LayoutBox box = widget.layout(node, {p.text_measure()}, limits).moved_to(origin);
  toolkit::Cursor cursor;
  // Captures the cursor by reference, so it has to be updated before each call: the widget
  // receives the event together with the current cursor position.
  const auto send = [&](const toolkit::Event& event) {
    std::vector<ParamEdit> edits;
    toolkit::ShellSignals signals;
    toolkit::EventShell<ParamEdit> shell(edits, signals);
    widget.handle_event(node, event, box, cursor, shell);
    for (const ParamEdit& edit : edits) {
      // Only Set edits reach the parameter; other kinds are dropped. Applying them after each
      // event means that the move of a drag already sees what the press changed.
      if (edit.kind == ParamEdit::Set) edit.parameter->set_normalized(edit.value);
    }
  };
  const Point at{origin.x + grip.at.x, origin.y + grip.at.y};
  // The dragged look passes through hovering first, as a real pointer would. The other looks send
  // no events and keep the default cursor.
  if (look == Look::Hovered || look == Look::Dragged) {
    cursor = toolkit::Cursor::at(at);
    send(toolkit::MouseMoved{at});
  }
  if (look == Look::Dragged) {
    // No release follows, so the widget is drawn while it is still held.
    send(toolkit::MousePressed{});
    const Point to{at.x + grip.drag.x, at.y + grip.drag.y};
    cursor = toolkit::Cursor::at(to);
    send(toolkit::MouseMoved{to});
  }
  toolkit::DrawContext context;
  context.viewport = kEverywhere;
  widget.draw(node, p, context, box, cursor);
}

// The width limit of 110 keeps a gap of 12 between columns. The height limit of 400 exceeds every
// row, so it does not squeeze the controls.
const toolkit::SizeLimits kLoose = toolkit::SizeLimits::loose({kColumnWidth - 12.0f, 400.0f});

// The modulated look: the host moves the shown value away from the set one.
void modulate(framework::Parameter& parameter, Look look, float offset) {
  // The offset is in normalised units and leaves the set value alone. In the other looks nothing
  // is changed.
  if (look == Look::Modulated) parameter.set_modulation(offset);
}

framework::FloatParameter drive() {
  return framework::FloatParameter("Drive", 0.5f, {.range = framework::ValueRange::linear(0.0f, 10.0f), .unit = " dB"});
}

// Takes the parameter by reference because edits are written back to it. The caller keeps it alive
// for as long as the knob is used.
Knob organ_knob(framework::FloatParameter& parameter, const char* label) {
  Knob knob(parameter);
  knob.label = label;
  knob.label_font = geist();
  return knob;
}

using Cell = std::function<void(Painter&, Point, Look)>;

struct Row {
  const char* name;
  // Entered by hand, not measured. A control taller than this would run into the row below once
  // the gap of 12 is used up.
  float height;
  Cell cell;
};

void knob_cell(Painter& p, Point origin, Look look) {
  framework::FloatParameter value = drive();
  value.set_normalized(0.62f);
  // Comes after the base value is set, so that the shown value is offset from 0.62.
  modulate(value, look, 0.2f);
  Knob knob = organ_knob(value, "Drive");
  if (look == Look::Modulated) {
    knob.mod_range = KnobModRange{{ACCENT_PINK}, 0.5f, 0.95f};
    // Equals the base of 0.62 plus the offset of 0.2, and lies within the range of 0.5 to 0.95
    // above. The numbers are not linked, so a change to one has to be carried over to the others.
    knob.mod_value = 0.82f;
  }
  show(p, knob, origin, look, {{24.0f, 18.0f}, {0.0f, -40.0f}}, kLoose);
}

void bipolar_cell(Painter& p, Point origin, Look look) {
  framework::FloatParameter value("Pan", 0.0f, {.range = framework::ValueRange::linear(-1.0f, 1.0f)});
  // On the linear range of -1 to 1 this is -0.4, left of the centre, so the bipolar drawing has a
  // side to show. The modulation brings it to 0.6, or 0.2, on the other side.
  value.set_normalized(0.3f);
  modulate(value, look, 0.3f);
  framework::FloatParameter amount("Amount", 0.5f, {});
  Knob knob = organ_knob(value, "Pan");
  knob.bipolar = true;
  knob.colour = ACCENT_CYAN;
  if (look == Look::Modulated) {
    knob.mod_range = KnobModRange{{ACCENT_BLUE, ACCENT_GREEN}, 0.3f, 0.75f};
    knob.mod_value = 0.6f;
    // Stores the address of a local, which is why amount is declared here and not in a helper: it
    // must still exist when show() handles events and draws.
    knob.ring_param = &amount;
  }
  // Modulated and hovered on the ring band: the range is emphasised.
  const Grip grip = look == Look::Modulated ? Grip{{36.0f, 18.0f}} : Grip{{24.0f, 18.0f}, {0.0f, 30.0f}};
  // show() sends no events for the modulated look, so it is passed on as hovered to put the cursor
  // on the ring. The modulation was already applied above, using the original look.
  show(p, knob, origin, look == Look::Modulated ? Look::Hovered : look, grip, kLoose);
}

void rack_knob_cell(Painter& p, Point origin, Look look) {
  framework::FloatParameter mix("Mix", 0.5f, {});
  mix.set_normalized(0.75f);
  // A negative offset: the shown value drops from 0.75 to 0.35, where the knobs above are moved
  // upward.
  modulate(mix, look, -0.4f);
  Knob knob(mix);
  knob.diameter = 24.0f;
  knob.colour = ACCENT_TEAL;
  show(p, knob, origin, look, {{12.0f, 12.0f}, {0.0f, 20.0f}}, kLoose);
}

void division_knob_cell(Painter& p, Point origin, Look look) {
  framework::EnumParameter rate = drevolt::enum_param("Rate", drevolt::SyncDivision::Off);
  rate.set_plain(4.0f);
  modulate(rate, look, 0.25f);
  Knob knob(rate);
  knob.label = "Rate";
  knob.label_font = geist();
  show(p, knob, origin, look, {{24.0f, 18.0f}, {0.0f, -30.0f}}, kLoose);
}

void drawbar_cell(Painter& p, Point origin, Look look) {
  framework::FloatParameter footage("8'", 0.5f, {.range = framework::ValueRange::linear(0.0f, 8.0f), .step = 1.0f});
  // 5 of 8 is 0.625 normalised. The offset of 0.25 makes it 0.875, which is exactly 7, so the
  // modulated value also falls on a whole step.
  footage.set_plain(5.0f);
  modulate(footage, look, 0.25f);
  DrawbarSlider slider(footage);
  slider.label = "8'";
  slider.accent = ACCENT;
  slider.cap_color = toolkit::Color{0.93f, 0.92f, 0.89f, 1.0f};
  slider.font = geist();
  slider.width = toolkit::LengthRule::fixed(40.0f);
  slider.height = toolkit::LengthRule::fixed(140.0f);
  show(p, slider, origin, look, {{20.0f, 50.0f}, {0.0f, 20.0f}}, kLoose);
}

void param_slider_cell(Painter& p, Point origin, Look look, bool labelled) {
  framework::FloatParameter amount("Amount", 0.0f, {.range = framework::ValueRange::linear(-1.0f, 1.0f)});
  // 0.7 stands for 0.4 on the range of -1 to 1. The offset takes it to 0.35, or -0.3, so the
  // modulated value crosses the centre, which matters for the centred variant.
  amount.set_normalized(0.7f);
  modulate(amount, look, -0.35f);
  ParamSlider slider(amount);
  if (labelled) slider.label = "Amount";
  slider.accent = labelled ? ACCENT_BLUE : ACCENT_PINK;
  slider.font = geist();
  slider.width = toolkit::LengthRule::fixed(104.0f);
  slider.height = toolkit::LengthRule::fill();
  slider.centered = !labelled;
  // The label pushes the track down, so the grab point has to follow. Its x of 76 is close to the
  // value at 0.7 of the width of 104, about 73.
  const float track_y = labelled ? 25.0f : 6.0f;
  show(p, slider, origin, look, {{76.0f, track_y}, {-20.0f, 0.0f}}, kLoose);
}

void segmented_cell(Painter& p, Point origin, Look look) {
  // Starts on the middle entry, so that pressing another one is visible. With three equal segments
  // in a width of 110 the last begins at about 73, and the grab point at x 92 falls in it.
  framework::EnumParameter speed("Speed", 1, {"Stop", "Slow", "Fast"}, {"stop", "slow", "fast"});
  modulate(speed, look, 0.5f);
  SegmentedControl control(speed);
  control.options = {std::string("Stop"), std::string("Slow"), std::string("Fast")};
  control.width = toolkit::LengthRule::fixed(110.0f);
  control.font = geist();
  // Dragging a segmented control is a press: it selects the pressed segment.
  show(p, control, origin, look == Look::Disabled ? Look::Idle : look, {{92.0f, 14.0f}}, kLoose);
}

void wave_segmented_cell(Painter& p, Point origin, Look look) {
  framework::EnumParameter shape("Shape", 0, {"Sine", "Triangle"}, {"sine", "triangle"});
  modulate(shape, look, 1.0f);
  SegmentedControl control(shape);
  // Both functions take the phase of one cycle, 0 to 1, and return -1 to 1. The triangle starts at
  // -1, reaches 1 at 0.5 and is back at -1 at the end, while the sine starts at 0.
  control.options = {WaveOption{[](float t) { return std::sin(2.0f * kPi * t); }},
                     WaveOption{[](float t) { return t < 0.5f ? 4.0f * t - 1.0f : 3.0f - 4.0f * t; }}};
  control.width = toolkit::LengthRule::fixed(84.0f);
  control.font = geist();
  // The grab point at x 63 is in the right half of the 84 wide control, so a press picks the
  // second wave.
  show(p, control, origin, look == Look::Disabled ? Look::Idle : look, {{63.0f, 14.0f}}, kLoose);
}

void toggle_switch_cell(Painter& p, Point origin, Look look) {
  framework::BoolParameter on("MTB On", false);
  // The switch is off by default, so a full offset of 1 moves the shown value to on while the set
  // value stays off.
  modulate(on, look, 1.0f);
  const toolkit::Color tab =
      look == Look::Modulated ? toolkit::Color{0.30f, 0.62f, 0.38f, 1.0f} : toolkit::Color{0.93f, 0.92f, 0.89f, 1.0f};
  // Dragging a switch is a click held: it flips at the press.
  show(p, ToggleSwitch(on, "MTB\nOn", tab), origin, look, {{26.0f, 30.0f}}, kLoose);
}

void power_toggle_cell(Painter& p, Point origin, Look look, bool compact) {
  framework::BoolParameter on("On", false);
  modulate(on, look, 1.0f);
  PowerToggle<> toggle(on, compact ? ACCENT_TEAL : ACCENT_GREEN);
  toggle.compact = compact;
  // Both variants are grabbed at the same point and use no drag distance, so the dragged look is a
  // press that is held.
  show(p, toggle, origin, look, {{9.0f, 9.0f}}, kLoose);
}

// Fills the cell with a note, so that a look the control does not have is not mistaken for one
// that failed to draw.
void disabled_not_offered(Painter& p, Point origin) {
  draw_label_text(p, "no disabled look", geist(), toolkit::HorizontalAlignment::Left, TEXT_FAINT, 10.0f, origin.x,
                  origin.y + 14.0f, kEverywhere);
}

// Plain functions serve as cells where the signature fits. The lambdas fix the extra flag or
// replace the disabled look with the note.
std::vector<Row> rows() {
  return {
      {"knob", 72, knob_cell},
      {"bipolar knob, ring", 72, bipolar_cell},
      {"fx rack knob", 40, rack_knob_cell},
      {"division knob", 72, division_knob_cell},
      {"drawbar", 156, drawbar_cell},
      {"param slider", 46, [](Painter& p, Point o, Look l) { param_slider_cell(p, o, l, true); }},
      {"route amount", 30, [](Painter& p, Point o, Look l) { param_slider_cell(p, o, l, false); }},
      {"segmented", 44,
       [](Painter& p, Point o, Look l) { l == Look::Disabled ? disabled_not_offered(p, o) : segmented_cell(p, o, l); }},
      {"wave segmented", 44,
       [](Painter& p, Point o, Look l) {
         l == Look::Disabled ? disabled_not_offered(p, o) : wave_segmented_cell(p, o, l);
       }},
      {"toggle switch", 104, toggle_switch_cell},
      {"power toggle", 36, [](Painter& p, Point o, Look l) { power_toggle_cell(p, o, l, false); }},
      {"compact power", 32, [](Painter& p, Point o, Look l) { power_toggle_cell(p, o, l, true); }},
  };
}

void gallery(Painter& p) {
  for (std::size_t c = 0; c < kLooks.size(); ++c) {
    caption(p, kLooks[c].second, kFirstColumn + kColumnWidth * static_cast<float>(c), 16.0f);
  }
  // Starts below the headings at y 16. Twelve rows with their gaps bring the bottom of the last
  // one to y 916 of 920, so another row needs a taller page.
  float y = 36.0f;
  for (const Row& row : rows()) {
    caption(p, row.name, 16.0f, y + 12.0f);
    for (std::size_t c = 0; c < kLooks.size(); ++c) {
      row.cell(p, {kFirstColumn + kColumnWidth * static_cast<float>(c), y}, kLooks[c].first);
    }
    y += row.height + 12.0f;
  }
}

}  // namespace

// The page height follows from the sum of the row heights and has to be changed along with them.
std::vector<Snapshot> controls_snapshots() { return {{"widget-controls", {780, 920}, SURFACE_CARD, gallery}}; }

}  // namespace snapshots

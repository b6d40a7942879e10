// The editor's bottom strip and its scope at 900 pixels wide: the zone bar (24 high) over the keyboard
// (48 high, letters on an octave, a chord held, one key pressed and one hovered) and the header scope
// (112 × 32) with a fresh snapshot of a tone. Recorded: the widgets' own work (geometry, quads, texts);
// painted: the same frame through the cairo painter at scales 1 and 1.75.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "ambrisk/widgets/keyboard/keyboard.h"
#include "ambrisk/widgets/keyboard/zone_bar/zone_bar.h"
#include "ambrisk/widgets/scope/scope.h"
#include "toolkit/canvas/offscreen_image.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/paint/recording_painter.h"
#include "toolkit/runtime/element.h"
#include "toolkit/text/embedded_fonts.h"

namespace {

using namespace ambrisk;
using toolkit::Painter;
using toolkit::Rect;

// Fills the widgets' message parameter; the strip is only drawn and handles no events.
struct NoMessage {};

constexpr float kWidth = 900.0f;
// The bar ends at 40 + 24 = 64, where the keys start; the keys end at 112, the height of the
// painted image.
const Rect kBar{0.0f, 40.0f, kWidth, 24.0f};
const Rect kKeys{0.0f, 64.0f, kWidth, 48.0f};
const Rect kScope{780.0f, 4.0f, 112.0f, 32.0f};

const toolkit::TextEngine& text_engine() {
  static const toolkit::TextEngine engine(
      {toolkit::embedded_fonts(), toolkit::Font{"Geist", toolkit::FontWeight::Normal}, 16.0f});
  return engine;
}

// Keeps what lasts between frames (held notes, scope samples, state nodes), while draw() builds
// the three widgets afresh, so their construction is part of the measured time.
class Strip {
 public:
  Strip() {
    // 48, 52 and 55 form a C major chord; 61 is a black key within the lettered octave.
    for (int note : {48, 52, 55, 61}) held_[static_cast<std::size_t>(note)] = true;
    // At 48000 samples a second a 220 Hz cycle takes about 218 samples, so 4096 hold nearly 19
    // cycles.
    for (int i = 0; i < 4096; ++i) {
      scope_->push(0.6f * std::sin(2.0f * std::numbers::pi_v<float> * 220.0f * static_cast<float>(i) / 48000.0f));
    }
    // Note 67 is not among the held ones, so the pressed key is separate from the chord.
    KeyboardState& state = keyboard_node_.state_as<KeyboardState>();
    state.pressed = true;
    state.pressed_note = 67;
  }

  void draw(Painter& p) {
    // The zones meet without a gap, 36 to 47 and 48 to 96, covering the bar's whole range.
    Zone bass(36, 47, "Manual bass");
    bass.color = ACCENT;
    Zone treble(48, 96, "Treble");
    treble.detail = "Bass section on the lowest octave";
    const ZoneBar<NoMessage> bar = ZoneBar<NoMessage>(36, 96).zone(bass).zone(treble);
    const OnScreenKeyboard<NoMessage> keyboard =
        OnScreenKeyboard<NoMessage>(held_, 36, 96).height(toolkit::LengthRule::fixed(48.0f)).labels(labels_);
    const ScopeView<NoMessage> scope(toolkit::LengthRule::fixed(112.0f), toolkit::LengthRule::fixed(32.0f), scope_,
                                     ACCENT);
    // The bar and the scope share a default node; only the keyboard has a state node of its own.
    bar.draw(plain_node_, p, {}, {kBar, {}}, cursor_);
    keyboard.draw(keyboard_node_, p, {}, {kKeys, {}}, cursor_);
    scope.draw(plain_node_, p, {}, {kScope, {}}, cursor_);
  }

 private:
  HeldNoteFlags held_{};
  // Thirteen notes from C to C, matching the computer keyboard's slots at octave 4: 'a' is slot 0,
  // 4 × 12 + 0 + 12 = 60.
  std::vector<KeyLabel> labels_{{60, U'a'}, {61, U'w'}, {62, U's'}, {63, U'e'}, {64, U'd'}, {65, U'f'},
                                {66, U't'}, {67, U'g'}, {68, U'y'}, {69, U'h'}, {70, U'u'}, {71, U'j'}, {72, U'k'}};
  std::shared_ptr<drevolt::OscBuffer> scope_ = std::make_shared<drevolt::OscBuffer>();
  // Must stay declared after held_, which it reads: members are initialised in declaration order.
  toolkit::StateTree keyboard_node_ = toolkit::make_state_tree(OnScreenKeyboard<NoMessage>(held_, 36, 96));
  toolkit::StateTree plain_node_;
  // y = 100 lies within the keys' 64 to 112, so the cursor is over the keyboard.
  toolkit::Cursor cursor_ = toolkit::Cursor::at({400.0f, 100.0f});
};

void BM_KeyboardStripRecorded(benchmark::State& state) {
  toolkit::MonospaceTextMeasure measure;
  toolkit::RecordingPainter painter(measure);
  Strip strip;
  for (auto _ : state) {
    painter.clear();
    strip.draw(painter);
    benchmark::DoNotOptimize(painter.calls().data());
  }
  // The painter was cleared before each draw, so this is the count for one frame, not a sum.
  state.counters["calls"] = static_cast<double>(painter.calls().size());
}
BENCHMARK(BM_KeyboardStripRecorded)->Unit(benchmark::kMicrosecond);

void BM_KeyboardStripPainted(benchmark::State& state) {
  // Benchmark arguments are integers, so the scale comes in hundredths: 175 means 1.75.
  const float scale = static_cast<float>(state.range(0)) / 100.0f;
  toolkit::OffscreenImage image({kWidth, 112.0f}, scale, SURFACE_DEEPEST);
  toolkit::CanvasCaches caches;
  Strip strip;
  for (auto _ : state) image.paint(text_engine(), caches, [&](Painter& p) { strip.draw(p); });
}
BENCHMARK(BM_KeyboardStripPainted)->Arg(100)->Arg(175)->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Checks how a window of audio samples becomes a trace of narrow rectangles, one for each pixel
 * column. The geometry tests follow the calculation: bounds give a plot, each column gets a range
 * of samples, and the lowest and highest sample in it set the rectangle's top and bottom. The
 * drawing tests then run the real view on a shared sample buffer, or on none, and count and place
 * the recorded quads.
 */
#include "ambrisk/widgets/scope/scope.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "ambrisk/widgets/scope/scope_geometry.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/paint/recording_painter.h"
#include "toolkit/runtime/element.h"

namespace ambrisk {
namespace {

using toolkit::Rect;

constexpr std::size_t kSamples = drevolt::OscBuffer::kWindowLength;
using Samples = std::array<float, kSamples>;

Samples filled(float value) {
  Samples s;
  s.fill(value);
  return s;
}

TEST(ScopeGeometry, HeaderSizeHasNinetySixColumnsOfTenOrElevenSamples) {
  // 8 px are taken off at each side, leaving 96 × 16. The amplitude is nine tenths of half the
  // height: 0.9 × 8 = 7.2.
  const ScopePlot plot = scope_plot({0.0f, 0.0f, 112.0f, 32.0f});
  EXPECT_EQ(plot.columns, 96);
  EXPECT_FLOAT_EQ(plot.width, 96.0f);
  EXPECT_FLOAT_EQ(plot.height, 16.0f);
  EXPECT_FLOAT_EQ(plot.amplitude, 7.2f);
  EXPECT_FLOAT_EQ(plot.left, 8.0f);
  EXPECT_FLOAT_EQ(plot.center_y, 16.0f);
  std::size_t next = 0;
  for (std::size_t i = 0; i < 96; ++i) {
    const ScopeColumnRange range = scope_column_range(i, 96, kSamples);
    // Each range must start where the last one ended. Together with the final check this shows
    // that no sample is skipped or used twice.
    EXPECT_EQ(range.first, next);
    const std::size_t covered = range.end - range.first;
    EXPECT_TRUE(covered == 10 || covered == 11) << i << ": " << covered;
    next = range.end;
  }
  EXPECT_EQ(next, kSamples);
}

TEST(ScopeGeometry, NarrowViewDrawsOneColumnOverAllSamples) {
  // Less the 16 px of margins, these widths leave under one pixel or even a negative width, and
  // the column count is still held at 1.
  for (float width : {16.9f, 16.0f, 4.0f, 0.0f}) {
    SCOPED_TRACE(width);
    const ScopePlot plot = scope_plot({0.0f, 0.0f, width, 32.0f});
    EXPECT_EQ(plot.columns, 1);
    const ScopeColumnRange range = scope_column_range(0, 1, kSamples);
    EXPECT_EQ(range.first, 0u);
    EXPECT_EQ(range.end, kSamples);
    Samples s = filled(0.0f);
    // Just the very last sample is non-zero, so the raised top proves that the single column reads
    // to the end of the window.
    s[1023] = 0.5f;
    const std::vector<Rect> trace = scope_trace(plot, s);
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_FLOAT_EQ(trace[0].y, plot.center_y - 0.5f * plot.amplitude);
  }
}

TEST(ScopeGeometry, SilenceIsABandOneAndAHalfPixelsHigh) {
  const ScopePlot plot = scope_plot({0.0f, 0.0f, 112.0f, 32.0f});
  const std::vector<Rect> trace = scope_trace(plot, filled(0.0f));
  ASSERT_EQ(trace.size(), 96u);
  for (std::size_t i = 0; i < trace.size(); ++i) {
    // The 1.5 px minimum is added downwards from the zero line at y 16 and is not centred on it.
    EXPECT_EQ(trace[i], (Rect{8.0f + static_cast<float>(i), 16.0f, 1.0f, 1.5f})) << i;
  }
}

TEST(ScopeGeometry, SamplesBeyondFullScaleAreDrawnAtFullScale) {
  const ScopePlot plot = scope_plot({0.0f, 0.0f, 112.0f, 32.0f});
  Samples s;
  // Alternating values put both extremes into each column, as a column covers at least ten
  // samples. They are clamped to 1 and -1, hence the full 7.2 px both ways.
  for (std::size_t k = 0; k < kSamples; ++k) s[k] = k % 2 == 0 ? 3.0f : -2.0f;
  for (const Rect& column : scope_trace(plot, s)) {
    EXPECT_FLOAT_EQ(column.y, 16.0f - 7.2f);
    EXPECT_FLOAT_EQ(column.bottom(), 16.0f + 7.2f);
  }
}

TEST(ScopeGeometry, ColumnsJoinThePreviousColumn) {
  const ScopePlot plot = scope_plot({0.0f, 0.0f, 18.0f, 26.0f});  // 2 columns of 512, amplitude 4.5
  Samples s = filled(1.0f);
  for (std::size_t k = 512; k < kSamples; ++k) s[k] = -1.0f;
  const std::vector<Rect> trace = scope_trace(plot, s);
  ASSERT_EQ(trace.size(), 2u);
  // All samples equal 1, so the column has no height of its own and gets the 1.5 px minimum below
  // its top at 8.5.
  EXPECT_EQ(trace[0], (Rect{8.0f, 13.0f - 4.5f, 1.0f, 1.5f}));
  // The falling column reaches up to where the first one was.
  EXPECT_EQ(trace[1], (Rect{9.0f, 13.0f - 4.5f, 1.0f, 9.0f}));
}

TEST(ScopeGeometry, MoreColumnsThanSamplesGiveEmptyRangesAtZero) {
  // Column 0 of 3 over 2 samples ends at 2 / 3 rounded down, which is 0, the same as its start.
  const ScopeColumnRange range = scope_column_range(0, 3, 2);
  EXPECT_EQ(range.first, range.end);
  const std::vector<float> two{1.0f, 1.0f};
  ScopePlot plot = scope_plot({0.0f, 0.0f, 19.0f, 26.0f});  // 3 columns over 2 samples
  const std::vector<Rect> trace = scope_trace(plot, two);
  ASSERT_EQ(trace.size(), 3u);
  EXPECT_EQ(trace[0], (Rect{8.0f, 13.0f, 1.0f, 1.5f}));  // the empty first column sits at 0
  EXPECT_EQ(trace[1], (Rect{9.0f, 13.0f - 4.5f, 1.0f, 4.5f}));  // and the next reaches down to it
}

class ScopeDraw : public ::testing::Test {
 protected:
  const toolkit::RecordingPainter& draw() {
    // The view is new on each call, while the buffer lives on in the fixture, so samples pushed
    // between two draws reach the second one.
    const ScopeView<int> view(toolkit::LengthRule::fixed(112.0f), toolkit::LengthRule::fixed(32.0f), buffer_, ACCENT);
    toolkit::StateTree node = toolkit::make_state_tree(view);
    painter_.clear();
    view.draw(node, painter_, {}, {{0.0f, 0.0f, 112.0f, 32.0f}, {}}, toolkit::Cursor::unavailable());
    return painter_;
  }
  void push(float value, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) buffer_->push(value);
  }

  std::shared_ptr<drevolt::OscBuffer> buffer_ = std::make_shared<drevolt::OscBuffer>();
  // Must stay ahead of painter_, which is initialised with it.
  toolkit::MonospaceTextMeasure measure_;
  toolkit::RecordingPainter painter_{measure_};
};

TEST_F(ScopeDraw, PanelZeroLineAndOneQuadPerColumn) {
  draw();
  const auto quads = painter_.quads();
  // Three quads for the panel come first, then the zero line at index 3, then the 96 columns.
  ASSERT_EQ(quads.size(), 3u + 1u + 96u);
  EXPECT_EQ(quads[3].quad.bounds, (Rect{8.0f, 15.5f, 96.0f, 1.0f}));
  EXPECT_EQ(quads[3].background, toolkit::Background(SURFACE_CARD));
  EXPECT_EQ(painter_.quads_of(ACCENT).size(), 96u);
}

TEST_F(ScopeDraw, EveryDrawTakesAFreshSnapshot) {
  draw();
  // Before any push the trace is silent and its top lies on the zero line.
  EXPECT_FLOAT_EQ(painter_.quads_of(ACCENT).front().bounds.y, 16.0f);
  push(2.0f, kSamples);  // a clipped signal: the window completes after 1024 samples
  draw();
  // The value 2 is clamped to full scale, so the tops lie at 16 - 7.2 = 8.8.
  for (const toolkit::Quad& column : painter_.quads_of(ACCENT)) EXPECT_FLOAT_EQ(column.bounds.y, 16.0f - 7.2f);
}

TEST(ScopeView, MissingBufferDrawsSilence) {
  // A null buffer is a permitted state: the view still draws its full set of 96 columns.
  ScopeView<int> view(toolkit::LengthRule::fixed(112.0f), toolkit::LengthRule::fixed(32.0f), nullptr, ACCENT);
  toolkit::MonospaceTextMeasure measure;
  toolkit::RecordingPainter painter(measure);
  toolkit::StateTree node = toolkit::make_state_tree(view);
  view.draw(node, painter, {}, {{0.0f, 0.0f, 112.0f, 32.0f}, {}}, toolkit::Cursor::unavailable());
  EXPECT_EQ(painter.quads_of(ACCENT).size(), 96u);
  const toolkit::LayoutContext context{measure};
  // The limits allow far more room, but the fixed lengths decide the size.
  EXPECT_EQ(view.layout(node, context, toolkit::SizeLimits::loose({900, 580})).bounds, (Rect{0, 0, 112, 32}));
}

}  // namespace
}  // namespace ambrisk

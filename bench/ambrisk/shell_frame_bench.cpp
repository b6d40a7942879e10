// The editor window's per-frame costs at the editor's base size (900 × 580) at scales 1 and 1.75
// (1575 × 1015 device pixels): recording a frame and comparing it with the one on screen (what a
// tick costs the shell besides the program's own update), rasterising it through the cairo canvas,
// and presenting it by shared memory or plain requests (these two need DISPLAY).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ambrisk/shell/cairo_frame_canvas.h"
#include "ambrisk/shell/frame_presenter.h"
#include "ambrisk/shell/x_window.h"
#include "toolkit/text/embedded_fonts.h"

namespace {

constexpr float base_width = 900;
constexpr float base_height = 580;

// An editor-like frame: a background, 300 rounded controls with borders (one in ten with a shadow)
// and 100 labels.
void draw_editor_like_frame(toolkit::Painter& painter) {
  toolkit::Quad background;
  background.bounds = {0, 0, base_width, base_height};
  painter.fill_quad(background, toolkit::Color::rgb8(8, 9, 10));
  for (int i = 0; i < 300; ++i) {
    toolkit::Quad quad;
    quad.bounds = {10.0f + static_cast<float>(i % 20) * 44, 50.0f + static_cast<float>(i / 20) * 34, 38, 26};
    quad.border = toolkit::Border::rounded(6);
    quad.border.color = toolkit::Color::rgb8(60, 64, 70);
    quad.border.width = 1;
    if (i % 10 == 0) quad.shadow = {toolkit::Color{0, 0, 0, 0.5f}, 0, 1, 4};
    painter.fill_quad(quad, toolkit::Color::rgb8(30 + i % 40, 34, 40));
  }
  for (int i = 0; i < 100; ++i) {
    toolkit::TextRecord label;
    label.content = "Label " + std::to_string(i);
    label.size = 12;
    label.color = toolkit::Color::rgb8(230, 230, 230);
    label.position = {14.0f + static_cast<float>(i % 10) * 88, 60.0f + static_cast<float>(i / 10) * 50};
    painter.draw_text(label);
  }
}

toolkit::EditorWindowSettings editor_settings() {
  toolkit::EditorWindowSettings settings;
  settings.fonts = toolkit::embedded_fonts();
  return settings;
}

std::unique_ptr<toolkit::RecordingPainter> record_frame(const toolkit::TextMeasure& measure) {
  auto painter = std::make_unique<toolkit::RecordingPainter>(measure);
  draw_editor_like_frame(*painter);
  return painter;
}

// As the window compares: the frame placed after the one on screen, and the damage between them.
void BM_RecordAndCompareFrame(benchmark::State& state) {
  ambrisk::CairoFrameCanvas canvas(editor_settings());
  constexpr auto width = static_cast<uint32_t>(base_width);
  constexpr auto height = static_cast<uint32_t>(base_height);
  toolkit::PlacedFrame on_screen;
  canvas.place(on_screen, record_frame(canvas.text_measure())->take_calls(), 1.0f, width, height, nullptr);
  toolkit::PlacedFrame next;
  for (auto _ : state) {
    const toolkit::AlikeEnds alike =
        canvas.place(next, record_frame(canvas.text_measure())->take_calls(), 1.0f, width, height, &on_screen);
    benchmark::DoNotOptimize(toolkit::frame_damage(&on_screen, next, alike));
  }
}
BENCHMARK(BM_RecordAndCompareFrame)->Unit(benchmark::kMicrosecond);

void BM_RasteriseFrame(benchmark::State& state) {
  const float scale = static_cast<float>(state.range(0)) / 100.0f;
  const auto width = static_cast<uint32_t>(base_width * scale);
  const auto height = static_cast<uint32_t>(base_height * scale);
  ambrisk::CairoFrameCanvas canvas(editor_settings());
  toolkit::PlacedFrame frame;
  canvas.place(frame, record_frame(canvas.text_measure())->take_calls(), scale, width, height, nullptr);
  std::vector<uint8_t> pixels(std::size_t{width} * height * 4);
  for (auto _ : state) {
    canvas.rasterize(frame, toolkit::Damage::whole(frame.window), pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
}
BENCHMARK(BM_RasteriseFrame)->Arg(100)->Arg(175)->Unit(benchmark::kMicrosecond);

// range(0): scale in hundredths; range(1): 1 shared memory, 0 plain requests.
void BM_PresentFrame(benchmark::State& state) {
  std::string reason;
  std::unique_ptr<ambrisk::XConnection> x = ambrisk::XConnection::open(reason);
  if (!x) {
    state.SkipWithError(reason.c_str());
    return;
  }
  const float scale = static_cast<float>(state.range(0)) / 100.0f;
  ambrisk::WindowPlacement placement;
  placement.width = static_cast<uint32_t>(base_width * scale);
  placement.height = static_cast<uint32_t>(base_height * scale);
  ambrisk::XWindow window(*x, placement);
  ambrisk::FramePresenter presenter(*x, state.range(1) != 0 ? x->shm() : nullptr, window.id());
  uint8_t* pixels = presenter.frame_memory(placement.width, placement.height).pixels;
  std::fill(pixels, pixels + std::size_t{placement.width} * placement.height * 4, uint8_t{0x40});
  // Each frame put and read, as the window waits for the server to read one before drawing the next.
  for (auto _ : state) {
    presenter.present_all();
    presenter.wait_until_read();
  }
  state.SetLabel(std::to_string(placement.width) + "x" + std::to_string(placement.height) +
                 (presenter.uses_shared_memory() ? " shared memory" : " plain requests"));
}
BENCHMARK(BM_PresentFrame)->ArgsProduct({{100, 175}, {1, 0}})->Unit(benchmark::kMicrosecond);

}  // namespace

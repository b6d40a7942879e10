// The editor's frames as its window draws them, at the base size (900 × 580) at scales 1 and 2, each
// split into its stages: the tick (update, view, layout), the recording of the tree, the comparison
// with the frame on screen, the rasterisation and the put into the window with the wait for the
// server's word that it read the put before (this last one needs an X display in DISPLAY; without one
// it is left out). Frames:
//   scope    only the scope's samples moved: the tiles under the scope drawn and put;
//   idle     silent audio, nothing moved: the tree recorded and found equal, nothing drawn;
//   tiled    every tile drawn and put, as after a resize;
//   untiled  the whole window drawn in one pass and put whole whenever any call differs, as the
//            window drew every changed frame before it kept its pixels.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "ambrisk/fx_rack/fx_effects.h"
#include "ambrisk/shell/cairo_frame_canvas.h"
#include "ambrisk/shell/frame_keeper.h"
#include "ambrisk/shell/frame_presenter.h"
#include "ambrisk/shell/x_window.h"
#include "bench/editor_frames/editor_bench.h"
#include "drevolt/effects/chain/fx_kind.h"
#include "src/editor/editor_settings.h"
#include "toolkit/canvas/cairo_painter.h"
#include "toolkit/runtime/runtime.h"

namespace {

using vornikel::EditorMessage;
using vornikel::VornikelGui;

enum class FrameKind { Scope, Idle, Tiled, Untiled };

constexpr const char* kind_name(FrameKind kind) {
  switch (kind) {
    case FrameKind::Scope: return "scope";
    case FrameKind::Idle: return "idle";
    case FrameKind::Tiled: return "tiled";
    case FrameKind::Untiled: return "untiled";
  }
  return "";
}

// The stages' times summed over the iterations, reported per frame.
class StageClock {
 public:
  void start() { at_ = std::chrono::steady_clock::now(); }
  // The time since start() or the last lap, added to `sum`.
  void lap(double& sum) {
    const auto now = std::chrono::steady_clock::now();
    sum += std::chrono::duration<double, std::micro>(now - at_).count();
    at_ = now;
  }

 private:
  std::chrono::steady_clock::time_point at_;
};

// Where the editor opens: the organ page, or the FX page with the reverb or the chorus shown (whose
// view animates at every frame).
enum class BenchPage { Organ, Reverb, Chorus };

// The editor in an unmapped window of the base size at a scale, with the window's canvas and presenter.
class WindowFrames {
 public:
  WindowFrames(float scale, BenchPage page)
      : scale_(scale),
        width_(static_cast<uint32_t>(900 * scale)),
        height_(static_cast<uint32_t>(580 * scale)),
        canvas_(vornikel::editor_settings()),
        runtime_(application(page), canvas_.text_measure(), steady_, {900, 580}) {
    runtime_.resize({900, 580}, scale);
    std::string reason;
    x_ = ambrisk::XConnection::open(reason);
    if (x_) {
      ambrisk::WindowPlacement placement;
      placement.width = width_;
      placement.height = height_;
      window_ = std::make_unique<ambrisk::XWindow>(*x_, placement);
      presenter_ = std::make_unique<ambrisk::FramePresenter>(*x_, x_->shm(), window_->id());
      pixels_ = presenter_->frame_memory(width_, height_).pixels;
    } else {
      own_pixels_.resize(std::size_t{width_} * height_ * 4);
      pixels_ = own_pixels_.data();
    }
    keeper_.draw(runtime_, pixels_, false, scale_, width_, height_);
  }

  bool presents() const { return presenter_ != nullptr; }

  // One frame of the kind, its stages timed into the sums.
  void frame(FrameKind kind, int iteration) {
    // Five tones the trace cycles through, so every scope frame differs from the one before.
    const float level = kind == FrameKind::Idle ? 0.0f : 0.2f + 0.1f * static_cast<float>(iteration % 5);
    editor_bench::push_tone(*handles_.scope, 220.0f, level);
    clock_.start();
    const toolkit::Event tick = toolkit::ChangeTick{};
    runtime_.dispatch(std::span<const toolkit::Event>(&tick, 1));
    clock_.lap(tick_us);
    if (!runtime_.wants_frame()) return;
    if (kind == FrameKind::Untiled) return untiled_frame();
    // As the window does: the server asked for its word on the last puts, waited for just before the
    // pixels are drawn.
    if (presenter_) presenter_->ask_when_read();
    keeper_.record(runtime_);
    clock_.lap(record_us);
    if (presenter_) pixels_ = presenter_->frame_memory(width_, height_).pixels;
    const toolkit::Damage damage = keeper_.compare(kind != FrameKind::Tiled, scale_, width_, height_);
    clock_.lap(compare_us);
    if (presenter_) presenter_->wait_until_read();
    clock_.lap(present_us);
    const toolkit::TileSet drawn = keeper_.rasterize(damage, pixels_);
    tiles += static_cast<double>(drawn.count());
    clock_.lap(rasterise_us);
    if (presenter_ && !drawn.empty()) presenter_->present(drawn.merged());
    clock_.lap(present_us);
  }

  double tick_us = 0, record_us = 0, compare_us = 0, rasterise_us = 0, present_us = 0, tiles = 0;

 private:
  toolkit::Application<VornikelGui, EditorMessage> application(BenchPage page) {
    toolkit::Application<VornikelGui, EditorMessage> app = vornikel::editor_application(
        handles_, {&host_, &steady_, std::make_shared<editor_bench::NoClipboard>(), nullptr});
    if (page != BenchPage::Organ) {
      const drevolt::FxKind effect = page == BenchPage::Reverb ? drevolt::FxKind::Reverb : drevolt::FxKind::Chorus;
      app.create = [create = app.create, effect] {
        auto created = create();
        created.first.update(vornikel::SelectPage{vornikel::kFxPage});
        created.first.update(ambrisk::FxRackMessage(ambrisk::rack_message::Select{uint8_t(effect)}));
        return created;
      };
    }
    return app;
  }

  // Recorded, compared call by call with the last recording and, if any call differs, every pixel
  // drawn in one pass onto black and the whole frame put.
  void untiled_frame() {
    recording_ = std::make_unique<toolkit::RecordingPainter>(canvas_.text_measure());
    runtime_.draw(*recording_);
    clock_.lap(record_us);
    if (presenter_) {
      pixels_ = presenter_->frame_memory(width_, height_).pixels;
      presenter_->wait_until_read();
    }
    clock_.lap(present_us);
    const bool same = last_recording_ && recording_->calls() == last_recording_->calls();
    last_recording_ = std::move(recording_);
    clock_.lap(compare_us);
    if (same) return;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        pixels_, CAIRO_FORMAT_RGB24, static_cast<int>(width_), static_cast<int>(height_), static_cast<int>(width_ * 4));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    {
      toolkit::CairoPainter painter(cr, scale_, text_engine(), caches_);
      last_recording_->replay(painter);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    tiles += static_cast<double>(
        toolkit::TileSet::all(static_cast<int>(width_), static_cast<int>(height_), toolkit::TileSet::side_at(scale_))
            .count());
    clock_.lap(rasterise_us);
    if (presenter_) presenter_->present_all();
    clock_.lap(present_us);
  }
  const toolkit::TextEngine& text_engine() const {
    return dynamic_cast<const toolkit::TextEngine&>(canvas_.text_measure());
  }

  float scale_;
  uint32_t width_;
  uint32_t height_;
  vornikel::EditorHandles handles_ = editor_bench::playing_handles();
  editor_bench::StoringHost host_;
  toolkit::SteadyClock steady_;
  ambrisk::CairoFrameCanvas canvas_;
  ambrisk::FrameKeeper keeper_{canvas_};
  toolkit::Runtime<VornikelGui, EditorMessage> runtime_;
  std::unique_ptr<ambrisk::XConnection> x_;
  std::unique_ptr<ambrisk::XWindow> window_;
  std::unique_ptr<ambrisk::FramePresenter> presenter_;
  std::vector<uint8_t> own_pixels_;
  uint8_t* pixels_ = nullptr;
  std::unique_ptr<toolkit::RecordingPainter> recording_;
  std::unique_ptr<toolkit::RecordingPainter> last_recording_;
  toolkit::CanvasCaches caches_;
  StageClock clock_;
};

constexpr const char* page_name(BenchPage page) {
  switch (page) {
    case BenchPage::Organ: return "organ page";
    case BenchPage::Reverb: return "FX page, reverb";
    case BenchPage::Chorus: return "FX page, chorus";
  }
  return "";
}

// range(0): scale; range(1): the frame kind; range(2): the page.
void BM_WindowFrame(benchmark::State& state) {
  const auto kind = static_cast<FrameKind>(state.range(1));
  const auto page = static_cast<BenchPage>(state.range(2));
  WindowFrames window(static_cast<float>(state.range(0)), page);
  int iteration = 0;
  for (auto _ : state) window.frame(kind, ++iteration);
  const auto per_frame = [&](double sum) { return benchmark::Counter(sum, benchmark::Counter::kAvgIterations); };
  state.counters["tick_us"] = per_frame(window.tick_us);
  state.counters["record_us"] = per_frame(window.record_us);
  state.counters["compare_us"] = per_frame(window.compare_us);
  state.counters["rasterise_us"] = per_frame(window.rasterise_us);
  state.counters["present_us"] = per_frame(window.present_us);
  state.counters["tiles"] = per_frame(window.tiles);
  state.SetLabel(std::string(kind_name(kind)) + ", " + page_name(page) +
                 (window.presents() ? "" : ", not presented (no DISPLAY)"));
}
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"scale", "kind", "page"})
    ->ArgsProduct({{1, 2}, {0, 1, 2, 3}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

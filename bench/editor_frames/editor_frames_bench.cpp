// One editor frame as a tick makes it: the update, the view build, the layout, and the draw of the
// whole window into a cairo image; at the base size and at the large size, with notes held and a
// tone in the scope so every part draws; and the same with the preset browser open.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "ambrisk/fx_rack/fx_effects.h"
#include "bench/editor_frames/editor_bench.h"
#include "src/editor/editor_application.h"
#include "src/editor/editor_settings.h"
#include "toolkit/canvas/canvas_caches.h"
#include "toolkit/canvas/offscreen_image.h"
#include "toolkit/runtime/runtime.h"
#include "toolkit/text/text_engine.h"

namespace {

using editor_bench::NoClipboard;
using editor_bench::playing_handles;
using editor_bench::StoringHost;
using vornikel::EditorMessage;
using vornikel::VornikelGui;

// What a bench does to the editor once it is created: open the browser, select a page.
using Opening = std::function<void(VornikelGui&)>;

toolkit::Application<VornikelGui, EditorMessage> bench_application(vornikel::EditorServices services,
                                                                   Opening opening) {
  toolkit::Application<VornikelGui, EditorMessage> app =
      vornikel::editor_application(playing_handles(), std::move(services));
  if (opening) {
    app.create = [create = app.create, opening = std::move(opening)] {
      auto created = create();
      opening(created.first);
      return created;
    };
  }
  return app;
}

// The preset browser open in place of the page.
void open_browser(VornikelGui& gui) {
  gui.update(drevolt::PresetBrowserMessage{drevolt::browser_message::ToggleOpen{0}});
}

struct EditorBench {
  explicit EditorBench(toolkit::Size size, Opening opening = {})
      : size(size),
        runtime(bench_application({&host, &clock, std::make_shared<NoClipboard>(), nullptr}, std::move(opening)), text,
                clock, size) {}

  // The update, the new view and its layout.
  void tick() {
    const toolkit::Event tick_event = toolkit::ChangeTick{};
    runtime.dispatch(std::span<const toolkit::Event>(&tick_event, 1));
  }
  void draw(toolkit::OffscreenImage& image) {
    image.paint(text, caches, [&](toolkit::Painter& painter) { runtime.draw(painter); });
  }
  void frame(toolkit::OffscreenImage& image) {
    tick();
    draw(image);
  }

  toolkit::Size size;
  StoringHost host;
  toolkit::SteadyClock clock;
  toolkit::TextEngine text{vornikel::editor_settings()};
  toolkit::CanvasCaches caches;
  toolkit::Runtime<VornikelGui, EditorMessage> runtime;
};

void BM_EditorFrame(benchmark::State& state) {
  EditorBench bench({static_cast<float>(state.range(0)), static_cast<float>(state.range(1))});
  toolkit::OffscreenImage image(bench.size, 1.0f, toolkit::Color::black());
  for (auto _ : state) {
    bench.frame(image);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EditorFrame)->Args({900, 580})->Args({1575, 1015})->Unit(benchmark::kMillisecond);

// The preset browser open: every result row, the chips and the search field in place of the page.
void BM_EditorFrameBrowserOpen(benchmark::State& state) {
  EditorBench bench({static_cast<float>(state.range(0)), static_cast<float>(state.range(1))}, open_browser);
  toolkit::OffscreenImage image(bench.size, 1.0f, toolkit::Color::black());
  for (auto _ : state) {
    bench.frame(image);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EditorFrameBrowserOpen)->Args({900, 580})->Args({1575, 1015})->Unit(benchmark::kMillisecond);

void BM_EditorViewAndLayout(benchmark::State& state) {
  EditorBench bench({static_cast<float>(state.range(0)), static_cast<float>(state.range(1))});
  for (auto _ : state) {
    bench.tick();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EditorViewAndLayout)->Args({900, 580})->Args({1575, 1015})->Unit(benchmark::kMicrosecond);

void BM_EditorDraw(benchmark::State& state) {
  EditorBench bench({static_cast<float>(state.range(0)), static_cast<float>(state.range(1))});
  toolkit::OffscreenImage image(bench.size, 1.0f, toolkit::Color::black());
  bench.tick();
  for (auto _ : state) {
    bench.draw(image);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EditorDraw)->Args({900, 580})->Args({1575, 1015})->Unit(benchmark::kMillisecond);

// The organ page of one model (0 Continental, 1 Compact), its curves recomputed at every build.
void BM_OrganPageFrame(benchmark::State& state) {
  EditorBench bench({static_cast<float>(state.range(1)), static_cast<float>(state.range(2))});
  bench.runtime.state().params().model.set_plain(static_cast<float>(state.range(0)));
  toolkit::OffscreenImage image(bench.size, 1.0f, toolkit::Color::black());
  for (auto _ : state) {
    bench.frame(image);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OrganPageFrame)
    ->ArgNames({"model", "width", "height"})
    ->Args({0, 900, 580})
    ->Args({1, 900, 580})
    ->Args({0, 1575, 1015})
    ->Args({1, 1575, 1015})
    ->Unit(benchmark::kMillisecond);

// The effects page with one effect selected: a whole frame per tick, as the chorus and flanger views
// animate from the clock and the reverb tail comes from its cache after the first frame.
// Arguments: the selected effect (FxKind value), then the window's width and height.
void BM_EffectsPageFrame(benchmark::State& state) {
  const toolkit::Size size{static_cast<float>(state.range(1)), static_cast<float>(state.range(2))};
  const auto effect = static_cast<std::uint8_t>(state.range(0));
  EditorBench bench(size, [effect](VornikelGui& gui) {
    gui.update(vornikel::SelectPage{1});
    gui.update(ambrisk::FxRackMessage(ambrisk::rack_message::Select{effect}));
  });
  toolkit::OffscreenImage image(size, 1.0f, toolkit::Color::black());
  bench.frame(image);
  for (auto _ : state) {
    bench.frame(image);
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::string(ambrisk::effect_name(static_cast<std::uint8_t>(state.range(0)))));
}
BENCHMARK(BM_EffectsPageFrame)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {900}, {580}})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {1575}, {1015}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

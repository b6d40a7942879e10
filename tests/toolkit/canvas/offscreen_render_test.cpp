// Offscreen rendering of element trees and of running programs, and writing the image as PNG.
#include <cmath>
#include <filesystem>

#include "tests/support/temp_file.h"
#include "tests/toolkit/canvas/canvas_fixture.h"
#include "toolkit/canvas/offscreen_render.h"
#include "toolkit/layout/box_frame.h"
#include "toolkit/layout/spacer.h"
#include "toolkit/runtime/runtime.h"

namespace toolkit::test {
namespace {

// Stands in for both the state and the message of a program that needs neither.
struct Nothing {};

// A 20 × 10 spacer in a white box with 5 pixels of padding: a 30 × 20 white rectangle at the origin.
Element<Nothing> white_box() {
  // The padding adds 5 on each side, so 20 + 10 by 10 + 10 gives 30 × 20.
  return BoxFrame<Nothing>(Spacer<Nothing>::fixed({20, 10}))
      .padding(Padding::all(5))
      .style([](const Theme&) {
        BoxLook look;
        look.background = Color::white();
        return look;
      });
}

using OffscreenRender = CanvasTest;

TEST_F(OffscreenRender, AnElementTreeIsLaidOutAndDrawnAtTheImageScale) {
  OffscreenImage image({60, 40}, 2.0f, Color::black());
  Element<Nothing> root = white_box();
  render_element(image, root, shared_text_engine(), caches_);
  ASSERT_EQ(image.width(), 120);
  EXPECT_TRUE(near(image.pixel(0, 0), rgb(255, 255, 255)));
  // At scale 2 the box covers 60 × 40 device pixels, so this is its last pixel; the two probes
  // below lie just past its right and bottom edges.
  EXPECT_TRUE(near(image.pixel(59, 39), rgb(255, 255, 255)));
  EXPECT_TRUE(near(image.pixel(60, 20), rgb(0, 0, 0)));
  EXPECT_TRUE(near(image.pixel(30, 40), rgb(0, 0, 0)));
}

TEST_F(OffscreenRender, ARunningProgramIsResizedToTheImageAndDrawnWhole) {
  Application<Nothing, Nothing> app;
  app.create = [] { return std::pair{Nothing{}, Task<Nothing>::none()}; };
  app.update = [](Nothing&, Nothing) { return Task<Nothing>::none(); };
  app.view = [](const Nothing&) { return white_box(); };
  app.subscription = [](const Nothing&) { return Subscription<Nothing>::none(); };
  FakeClock clock;
  // Starts at 10 × 10, too small for the 30 × 20 box, so the probes hold only if render_program
  // resizes the program to the image's logical size.
  Runtime<Nothing, Nothing> program(app, shared_text_engine(), clock, {10, 10});
  OffscreenImage image({40, 40}, 1.75f, Color::black());
  render_program(image, program, shared_text_engine(), caches_);
  // At 1.75 the box ends at 52.5 and 35. Columns 51 and 53 are right whichever way 52.5 rounds, so
  // column 52 is not probed; row 34 is the last one inside.
  EXPECT_TRUE(near(image.pixel(51, 34), rgb(255, 255, 255)));
  EXPECT_TRUE(near(image.pixel(53, 10), rgb(0, 0, 0)));
}

TEST_F(OffscreenRender, WritesPngAndReportsAPathItCannotWrite) {
  OffscreenImage image({4, 4}, 1.0f, Color::white());
  const std::filesystem::path path = test_support::temp_file("toolkit_offscreen_test.png");
  // An empty string means success; otherwise the returned text must name the path, as checked
  // below.
  EXPECT_EQ(image.write_png(path.string()), "");
  EXPECT_GT(std::filesystem::file_size(path), 0u);
  std::filesystem::remove(path);
  const std::string problem = image.write_png("/nonexistent-directory/x.png");
  EXPECT_NE(problem.find("/nonexistent-directory/x.png"), std::string::npos);
}

TEST_F(OffscreenRender, BadSizesAndScalesGiveAnEmptyOrUnscaledImage) {
  // A NaN side must give no pixels instead of reaching the size arithmetic.
  OffscreenImage empty(Size{std::nanf(""), 10}, 1.0f);
  EXPECT_EQ(empty.width(), 0);
  OffscreenImage unscaled({10, 10}, -2.0f);
  EXPECT_EQ(unscaled.width(), 10);
  // Reading outside the image gives a default pixel, not an out-of-range access.
  EXPECT_EQ(unscaled.pixel(-1, 0), (Rgba8{}));
}

}  // namespace
}  // namespace toolkit::test

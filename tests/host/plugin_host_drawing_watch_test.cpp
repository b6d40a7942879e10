// What the gui's png waits for, told from the X server's reports in the order the server sends
// them: the editor's drawing, not the background the server paints for a map or an exposure, then
// a pause with no damage.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "tools/plugin-host/drawing_watch.h"

namespace plugin_host {
namespace {

using std::chrono::milliseconds;

// One call on the watch. The two damage kinds differ in the flag they pass: kDamageGoesOn tells
// that more rectangles of the same report follow, kDamage closes the report.
struct Step {
  enum Kind { kRestart, kMapped, kExposed, kDamage, kDamageGoesOn } kind;
  int at_ms = 0;  // for damage
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  bool drawn;
  int still_from_ms;  // the first millisecond that counts as still; -1 for never
};

// Where a case becomes still, it does so 50 ms after its last damage: damage at 10 gives 60, at 45
// gives 95. After a map one whole report, up to its closing kDamage, counts as background. After
// an exposure the next damage counts at once, even when a map came just before it.
const Case kCases[] = {
    {"nothing came", {}, false, -1},
    {"damage with no map first is drawing", {{Step::kDamage, 0}}, true, 50},
    {"a map's background alone is not drawing", {{Step::kMapped}, {Step::kDamage, 0}}, false, -1},
    {"the report after the map's background is drawing",
     {{Step::kMapped}, {Step::kDamage, 0}, {Step::kDamage, 10}},
     true,
     60},
    {"a map's background in several rectangles is not drawing",
     {{Step::kMapped}, {Step::kDamageGoesOn, 0}, {Step::kDamageGoesOn, 0}, {Step::kDamage, 0}},
     false,
     -1},
    {"the report after a background in several rectangles is drawing",
     {{Step::kMapped}, {Step::kDamageGoesOn, 0}, {Step::kDamage, 0}, {Step::kDamage, 5}},
     true,
     55},
    {"a map covers what was drawn", {{Step::kDamage, 0}, {Step::kMapped}}, false, -1},
    {"an exposure's background takes back what was drawn",
     {{Step::kDamage, 0}, {Step::kDamage, 10}, {Step::kExposed}},
     false,
     -1},
    {"drawing after the exposure counts", {{Step::kDamage, 0}, {Step::kExposed}, {Step::kDamage, 20}}, true, 70},
    {"the exposure of a window mapped with no background ends what its map paints",
     {{Step::kMapped}, {Step::kExposed}, {Step::kDamage, 0}},
     true,
     50},
    {"drawing is still only a pause after its last report",
     {{Step::kDamage, 0}, {Step::kDamage, 30}, {Step::kDamageGoesOn, 45}, {Step::kDamage, 45}},
     true,
     95},
    {"a restart forgets what was drawn", {{Step::kDamage, 0}, {Step::kRestart}}, false, -1},
    {"drawing after a restart counts", {{Step::kDamage, 0}, {Step::kRestart}, {Step::kDamage, 8}}, true, 58},
};

TEST(DrawingWatch, TellsTheEditorsDrawingFromTheServersBackgroundsAndWhenItStoodStill) {
  // The times are made up from the clock's epoch and handed to the watch, so the test never sleeps
  // and its result does not hang on the machine's speed.
  const DrawingWatch::Clock::time_point start{};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new watch for each case, so that no map or damage carries over from the one before.
    DrawingWatch watch;
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::kRestart: watch.restart(); break;
        case Step::kMapped: watch.window_mapped(); break;
        case Step::kExposed: watch.window_exposed(); break;
        case Step::kDamage: watch.damaged(start + milliseconds(step.at_ms), false); break;
        case Step::kDamageGoesOn: watch.damaged(start + milliseconds(step.at_ms), true); break;
      }
    }
    EXPECT_EQ(watch.drawn(), c.drawn);
    // Asking at every millisecond pins both sides of the edge: for 50, the answer must be no at 49
    // and yes at 50. It also asks about times before the last damage, which must not count as
    // still.
    for (int at_ms = 0; at_ms <= 200; ++at_ms) {
      const bool still = c.still_from_ms >= 0 && at_ms >= c.still_from_ms;
      // An ASSERT, unlike the EXPECT above, ends the whole test at the first wrong millisecond
      // instead of reporting up to 201 of them for a case.
      ASSERT_EQ(watch.still(start + milliseconds(at_ms)), still) << "at " << at_ms << " ms";
    }
  }
}

}  // namespace
}  // namespace plugin_host

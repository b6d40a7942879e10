// The click tracker on a fake clock.

#include <gtest/gtest.h>

#include <chrono>

#include "toolkit/input/click.h"

namespace toolkit {
namespace {

using namespace std::chrono_literals;

// Series of timed presses are replayed through Click::next, and the kind of each resulting click
// is compared with a table. Each click is handed back as the previous one for the next press, so
// the outcome depends on the whole chain and on the order of the presses.
struct Press {
  Point at;
  Duration after;  // since the previous press
  MouseButton button = MouseButton::Left;
};

// Both lists run in step, one expected kind for each press, because the loop indexes kinds with
// the press number.
struct ClickCase {
  const char* name;
  std::vector<Press> presses;
  std::vector<Click::Kind> kinds;
};

TEST(ClickTracker, KindsOfASeriesOfPresses) {
  using K = Click::Kind;
  const Point p{10, 10};
  const std::vector<ClickCase> cases = {
      {"two quick presses", {{p, 0ms}, {p, 200ms}}, {K::Single, K::Double}},
      {"a third quick press", {{p, 0ms}, {p, 200ms}, {p, 200ms}}, {K::Single, K::Double, K::Triple}},
      {"a fourth starts again", {{p, 0ms}, {p, 100ms}, {p, 100ms}, {p, 100ms}}, {K::Single, K::Double, K::Triple, K::Single}},
      {"at the interval still counts", {{p, 0ms}, {p, Click::series_interval}}, {K::Single, K::Double}},
      {"slow second press", {{p, 0ms}, {p, Click::series_interval + 1ms}}, {K::Single, K::Single}},
      {"distant second press", {{p, 0ms}, {{p.x + 5, p.y}, 100ms}}, {K::Single, K::Single}},
      {"near second press", {{p, 0ms}, {{p.x + 2, p.y + 2}, 100ms}}, {K::Single, K::Double}},
      {"other button", {{p, 0ms}, {p, 100ms, MouseButton::Right}}, {K::Single, K::Single}},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeClock clock;
    // Each case starts with no previous click, which makes its first press a Single.
    std::optional<Click> last;
    for (std::size_t i = 0; i < c.presses.size(); ++i) {
      // The clock moves before the press is judged, so the delay counts from the previous press.
      clock.advance(c.presses[i].after);
      last = Click::next(c.presses[i].at, c.presses[i].button, last, clock.now());
      EXPECT_EQ(last->kind(), c.kinds[i]) << "press " << i;
    }
  }
}

}  // namespace
}  // namespace toolkit

/*
 * Classifies a press by comparing it with the one before: it moves a step along the series when
 * the two match, and otherwise starts over at Single.
 */
#include "toolkit/input/click.h"

#include <cmath>

namespace toolkit {

namespace {

bool continues_series(const Click& previous, Point position, MouseButton button, TimePoint now) {
  const float distance = std::hypot(position.x - previous.position().x, position.y - previous.position().y);
  // A time earlier than the previous press is ruled out first, since its negative difference would
  // pass the interval test. Both bounds are inclusive.
  return previous.button() == button && now >= previous.time() && now - previous.time() <= Click::series_interval &&
         distance <= Click::series_distance;
}

Click::Kind following(Click::Kind kind) {
  switch (kind) {
    case Click::Kind::Single:
      return Click::Kind::Double;
    case Click::Kind::Double:
      return Click::Kind::Triple;
    case Click::Kind::Triple:
      return Click::Kind::Single;
  }
  return Click::Kind::Single;
}

}  // namespace

Click Click::next(Point position, MouseButton button, const std::optional<Click>& previous, TimePoint now) {
  const bool series = previous && continues_series(*previous, position, button, now);
  return Click(series ? following(previous->kind()) : Kind::Single, position, button, now);
}

}  // namespace toolkit

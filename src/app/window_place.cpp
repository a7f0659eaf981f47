#include "app/window_place.h"

#include <algorithm>

namespace app {

namespace {

// One axis: the start of a span of length size, wanted at start, inside [low, low + room).
int fit(int start, int size, int low, int room) { return std::max(low, std::min(start, low + room - size)); }

}  // namespace

WindowPlace place_in(WindowPlace wanted, int width, int height, const ScreenArea& area) {
  return {fit(wanted.left, width, area.left, area.width), fit(wanted.top, height, area.top, area.height)};
}

}  // namespace app

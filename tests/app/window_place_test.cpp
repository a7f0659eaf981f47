#include "app/window_place.h"

#include <gtest/gtest.h>

#include "app/form_table.h"

namespace {

using app::ScreenArea;
using app::WindowPlace;

TEST(WindowPlace, TheDesignedPlaceWhereItFitsElseTheNearestThatDoes) {
  // The form's window, 615 × 353 at (215, 81), with a frame of 4 px across and 30 px down.
  const WindowPlace designed{app::form_window.at.left, app::form_window.at.top};
  const int width = app::form_window.at.width + 4, height = app::form_window.at.height + 30;
  struct Case {
    const char* screen;
    ScreenArea area;
    WindowPlace place;
  };
  const Case cases[] = {
      {"1600 × 900 at 100 %", {0, 0, 1600, 900}, designed},
      {"exactly as large as the frame, from the designed place", {215, 81, width, height}, designed},
      // 1600 × 900 at 200 %: too far right and too low.
      {"800 × 450", {0, 0, 800, 450}, {800 - width, 450 - height}},
      {"a panel of 100 at the top", {0, 100, 1600, 800}, {215, 100}},
      {"a panel of 460 at the bottom", {0, 0, 1600, 440}, {215, 440 - height}},
      {"a panel at the left", {300, 0, 1300, 900}, {300, 81}},
      {"a second screen to the right", {1600, 0, 1280, 1024}, {1600, 81}},
      {"a screen above", {0, -1080, 1920, 1080}, {215, -height}},
      // At 300 % nothing fits: the title bar stays on the screen.
      {"533 × 300", {0, 0, 533, 300}, {0, 0}},
      {"533 × 300 on a second screen", {533, 0, 533, 300}, {533, 0}},
      {"wide enough, too low", {0, 0, 1600, 300}, {215, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const WindowPlace place = app::place_in(designed, width, height, c.area);
    EXPECT_EQ(place.left, c.place.left);
    EXPECT_EQ(place.top, c.place.top);
  }
}

}  // namespace

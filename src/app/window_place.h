#pragma once
// Where the window first stands on the screen: the form's designed place where the whole
// window fits there, else the nearest place that fits (a desktop scaled to 200 % has half as
// many pixels of the form's size).

namespace app {

struct ScreenArea {
  int left, top, width, height;
};

struct WindowPlace {
  int left, top;
  bool operator==(const WindowPlace&) const = default;
};

// The top-left corner for a frame of width × height (the window with the desktop's frame
// around it) that should stand at wanted: wanted when the whole frame is inside area;
// otherwise moved, across and down each on its own, by as little as brings it inside. A frame
// wider or taller than area stands at area's left or top edge, so that its title bar, which
// moves and closes it, is on the screen.
WindowPlace place_in(WindowPlace wanted, int width, int height, const ScreenArea& area);

}  // namespace app

// The grid's keys of the form table as the Win32 view takes them: F2 opens the editor whatever
// else is held; a key that names Ctrl needs it.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "app/win32/grid_control.h"
#include "app/win32/main_window.h"

namespace {

using namespace tunaro_win32;

// A key pressed on the grid, as the message loop hands it to the window first.
void press(MainWindow& window, WPARAM key, bool ctrl) {
  BYTE state[256];
  GetKeyboardState(state);
  state[VK_CONTROL] = ctrl ? 0x80 : 0;
  SetKeyboardState(state);
  MSG message{window.grid().window(), WM_KEYDOWN, key, 1, 0, {}};
  window.translate(message);
  state[VK_CONTROL] = 0;
  SetKeyboardState(state);
}

TEST(GridKeys, F2OpensTheEditorWhateverElseIsHeld) {
  MainWindow window;
  ShowWindow(window.window(), SW_SHOWNORMAL);
  GridControl& grid = window.grid();
  window.form().StringGrid1.set_cell(1, 1, "kept");
  SetFocus(grid.window());
  grid.set_current(1);
  struct Case {
    const char* name;
    WPARAM key;
    bool ctrl;
    bool edits;
  };
  const Case cases[] = {
      {"F2", VK_F2, false, true},
      {"Ctrl+F2", VK_F2, true, true},
      {"F3", VK_F3, false, false},
      {"V without Ctrl", 'V', false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    press(window, c.key, c.ctrl);
    EXPECT_EQ(grid.editor() != nullptr, c.edits);
    grid.commit_edit();
    EXPECT_EQ(window.form().StringGrid1.cell(1, 1), "kept");
  }
}

}  // namespace

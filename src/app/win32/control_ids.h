#pragma once
// Control IDs of the About box, named after its controls and numbered in the order of its form
// table (app::about_controls). The main window's controls are numbered in the order of theirs
// (app/form_table.h) and found by name.

namespace tunaro_win32::ids {

enum : int { Image1 = 200, AboutLabel1, AboutLabel2, AboutLabel3, SpeedButton1 };

}  // namespace tunaro_win32::ids

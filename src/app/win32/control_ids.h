#pragma once
// Control IDs of the About box, named after its controls. The main window's controls are
// numbered in the order of the form table (app/form_table.h) and found by name.

namespace tunaro_win32::ids {

enum : int { Image1 = 200, AboutLabel1, AboutLabel2, AboutLabel3, SpeedButton1 };

}  // namespace tunaro_win32::ids

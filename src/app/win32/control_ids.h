#pragma once
// Control IDs of the main window and the About box, named after the controls.

namespace tunaro_win32::ids {

enum : int {
  StringGrid1 = 100,
  Panel2,
  sbtnExec,
  sbtnHelp,
  GroupBox1,
  GroupBox2,
  GroupBox3,
  edtASX,
  sbtnASX,
  Label7,
  Label2,
  edtArtist,
  Label1,
  edtAlbum,
  Label5,
  edtYear,
  Genre,
  edtGenre,
  cmbGenre,
  Label3,
  edtAsxNum,
  edtBase,
  sbtnMP3,
  Label4,
  edtBaseNum,
  Label6,
  edtMp3Num,
  cmbRename,
};

// The About box.
enum : int { Image1 = 200, AboutLabel1, AboutLabel2, AboutLabel3, SpeedButton1 };

}  // namespace tunaro_win32::ids

#pragma once
// What the write command reads from the window, copied out of its controls.

#include <map>
#include <string>

namespace writer {

struct WriteFields {
  std::string asx_path;    // edtASX: empty until a tune-information file was read
  std::string base_path;   // edtBase: the series' folder and base name, in the file system's encoding
  std::string base_num;    // edtBaseNum: the first serial number
  std::string mp3_num;     // edtMp3Num: the file count
  std::string asx_num;     // edtAsxNum: the tune count
  std::string artist, album, year, genre;  // Shift-JIS, as the user left them
  int genre_number = -1;   // the selected index of cmbGenre
  int rename_mode = 0;     // the selected index of cmbRename: a RenameMode (writer/rename_mode.h)
  // The whole texts (UTF-8) of fields and titles that Shift-JIS could not hold, for the ID3v2
  // tag, while the user leaves them as they came; empty where the field is the text.
  std::string full_artist, full_album, full_genre;
  std::map<int, std::string> full_titles;  // by grid row
};

}  // namespace writer

#pragma once
// The file-name conversion modes: the items of cmbRename, by index.

namespace writer {

enum class RenameMode { none = 0, artist = 1, album = 2, album_and_number = 3 };

// Whether the selected index of cmbRename asks for renaming: modes artist to album_and_number.
constexpr bool renames(int index) {
  return index >= static_cast<int>(RenameMode::artist) && index <= static_cast<int>(RenameMode::album_and_number);
}

}  // namespace writer

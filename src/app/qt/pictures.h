#pragma once
// The program's own pictures, drawn in the 16 colours of the classic VGA palette.

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace tunaro_qt {

// The program's icon: a compact disc with the letters ID3, size × size pixels.
QImage program_image(int size);
// The icon at 16, 32 and the larger sizes a desktop asks for.
QIcon program_icon();

// The 17 × 16 pictures of the picture buttons.
QPixmap floppy_picture();  // sbtnExec
QPixmap folder_picture();  // sbtnASX, sbtnMP3
QPixmap help_picture();    // sbtnHelp

}  // namespace tunaro_qt

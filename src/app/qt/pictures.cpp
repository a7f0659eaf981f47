/*
 * Turns the images of app/pictures.h into the Qt images, pixmaps and icon the window uses.
 */
#include "app/qt/pictures.h"

#include "app/pictures.h"

namespace tunaro_qt {
namespace {

// The pixel values go in unconverted, so they must already be laid out as 0xAARRGGBB.
QImage to_qimage(const pictures::Image& picture) {
  QImage image(picture.width, picture.height, QImage::Format_ARGB32);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) image.setPixel(x, y, picture.pixel(x, y));
  return image;
}

}  // namespace

QImage program_image(int size) { return to_qimage(pictures::program_image(size)); }

QIcon program_icon() {
  QIcon icon;
  // Each size is drawn afresh, not scaled from another.
  for (const int size : {16, 32, 48, 64, 128}) icon.addPixmap(QPixmap::fromImage(program_image(size)));
  return icon;
}

QPixmap floppy_picture() { return QPixmap::fromImage(to_qimage(pictures::floppy_picture())); }
QPixmap folder_picture() { return QPixmap::fromImage(to_qimage(pictures::folder_picture())); }
QPixmap help_picture() { return QPixmap::fromImage(to_qimage(pictures::help_picture())); }

}  // namespace tunaro_qt

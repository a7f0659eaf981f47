// Writes the program's icon as PNG files for the desktop's icon theme:
// write_icons DIR SIZE... makes DIR/<SIZE>x<SIZE>/tunaro.png for every SIZE.
#include <QDir>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "app/qt/pictures.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s DIR SIZE...\n", argv[0]);
    return 2;
  }
  const QString root = QString::fromLocal8Bit(argv[1]);
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    const QString folder = QStringLiteral("%1/%2x%2").arg(root).arg(size);
    if (size <= 0 || !QDir().mkpath(folder) || !tunaro_qt::program_image(size).save(folder + "/tunaro.png")) {
      std::fprintf(stderr, "%s: cannot write the %s px icon under %s\n", argv[0], argv[i], argv[1]);
      return 1;
    }
  }
  return 0;
}

#include "app/qt/look.h"

#include <QApplication>
#include <QFontInfo>
#include <QStyleFactory>

#include <cstdio>

namespace tunaro_qt {

QFont ui_font() {
  QFont font(proportional_family);
  font.setPixelSize(12);
  return font;
}

QFont fixed_font() {
  QFont font(fixed_family);
  font.setPixelSize(12);
  font.setStyleHint(QFont::TypeWriter);
  // Antialiased, a stem falls between two pixels, half a pixel off the ruler's mark.
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::NoAntialias));
  return font;
}

TunaroStyle::TunaroStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

int TunaroStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const {
  // Fusion's popup for a non-editable list is a menu that may cover the screen.
  if (hint == SH_ComboBox_Popup) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int TunaroStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  // Cell text starts focus-frame margin + 1 px into the cell; header text must start
  // there too, or the grid's heading ruler stands one pixel off its title cells.
  if (metric == PM_HeaderMargin) return QProxyStyle::pixelMetric(PM_FocusFrameHMargin, option, widget) + 1;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

bool apply_look(QApplication& app) {
  auto* style = new TunaroStyle;
  app.setStyle(style);
  app.setPalette(style->standardPalette());
  app.setFont(ui_font());
  bool found = true;
  for (const QFont& font : {ui_font(), fixed_font()}) {
    const QString family = QFontInfo(font).family();
    if (family != font.family()) {
      std::fprintf(stderr, "Tunaro: font %s is missing (got %s); install fonts-ipafont-gothic.\n",
                   qPrintable(font.family()), qPrintable(family));
      found = false;
    }
  }
  return found;
}

}  // namespace tunaro_qt

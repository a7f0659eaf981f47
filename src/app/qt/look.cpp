#include "app/qt/look.h"

#include <QApplication>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QRawFont>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>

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

void TunaroStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  // A header's label is its section less the header margin on every side, and its text is
  // clipped to it: 15-px rows leave 9 px for 12-px text, whose tops are cut off once the
  // window is scaled. The margin belongs beside the text, as in a cell, whose text has the
  // row's whole height.
  if (const auto* label = qstyleoption_cast<const QStyleOptionHeader*>(option); label && element == CE_HeaderLabel) {
    QStyleOptionHeader whole = *label;
    const int margin = pixelMetric(PM_HeaderMargin, option, widget);
    whole.rect.adjust(0, -margin, 0, margin);
    QProxyStyle::drawControl(element, &whole, painter, widget);
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

namespace {

// The family names (name ids 1 and 16) in every language of a font's 'name' table.
QStringList family_names(const QByteArray& table) {
  const auto u16 = [&](qsizetype at) -> int {
    if (at < 0 || at + 2 > table.size()) return -1;
    return (static_cast<unsigned char>(table[at]) << 8) | static_cast<unsigned char>(table[at + 1]);
  };
  QStringList names;
  const int count = u16(2), strings = u16(4);
  for (int i = 0; i < count; ++i) {
    const qsizetype record = 6 + 12 * qsizetype{i};
    const int platform = u16(record), name_id = u16(record + 6), length = u16(record + 8), offset = u16(record + 10);
    if (offset < 0 || (name_id != 1 && name_id != 16)) continue;
    const QByteArray bytes = table.mid(strings + offset, length);
    if (bytes.size() != length) continue;
    if (platform == 1) {  // Macintosh: one byte a character; family names are ASCII
      names << QString::fromLatin1(bytes);
    } else {  // Unicode and Windows: UTF-16, big-endian
      QString text;
      for (qsizetype at = 0; at + 1 < bytes.size(); at += 2)
        text += QChar(static_cast<char16_t>((static_cast<unsigned char>(bytes[at]) << 8) |
                                            static_cast<unsigned char>(bytes[at + 1])));
      names << text;
    }
  }
  return names;
}

}  // namespace

bool has_family(const QFont& font) {
  if (QFontInfo(font).family().compare(font.family(), Qt::CaseInsensitive) == 0) return true;
  return family_names(QRawFont::fromFont(font).fontTable("name")).contains(font.family(), Qt::CaseInsensitive);
}

bool load_qt_japanese(QApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QApplication::installTranslator(translator);
}

bool apply_look(QApplication& app) {
  auto* style = new TunaroStyle;
  app.setStyle(style);
  app.setPalette(style->standardPalette());
  app.setFont(ui_font());
  bool found = true;
  for (const QFont& font : {ui_font(), fixed_font()}) {
    if (!has_family(font)) {
      std::fprintf(stderr, "Tunaro: font %s is missing (got %s); install fonts-ipafont-gothic.\n",
                   qPrintable(font.family()), qPrintable(QFontInfo(font).family()));
      found = false;
    }
  }
  return found;
}

}  // namespace tunaro_qt

#pragma once
// The look the window's pixel layout was made for: Fusion, its palette and the two
// Japanese Gothic fonts at 12 px.

#include <QFont>
#include <QProxyStyle>

class QApplication;

namespace tunaro_qt {

inline constexpr const char* proportional_family = "IPAPGothic";
inline constexpr const char* fixed_family = "IPAGothic";

// The proportional Japanese Gothic of every control.
QFont ui_font();
// The fixed-pitch Japanese Gothic: every half-width character 6 px, every full-width 12 px.
// It never borrows glyphs from another font, which would break the pitch, and it is drawn
// without antialiasing, so that every stem stands on whole pixels as the ruler's marks do.
QFont fixed_font();

// Fusion with two changes: drop-down lists open as plain lists, and header text
// stands where cell text stands, with the row's whole height.
class TunaroStyle : public QProxyStyle {
 public:
  TunaroStyle();
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};

// Whether the font fontconfig gave for `font` is the family it names. Compared with every
// family name the font file carries, so that a localised name (IPAゴシック for IPAGothic
// under a Japanese locale) counts as the font asked for.
bool has_family(const QFont& font);

// Sets the style, its palette and the font on the application. Returns false, after
// saying so on stderr, when a font is missing and fontconfig put another in its place.
bool apply_look(QApplication& app);

// Qt's own Japanese texts (standard buttons, file dialogs, edit menus), from the folder
// Qt's translations are installed in, so that they match the window's. Returns false when
// they are not installed; the window then shows Qt's English ones.
bool load_qt_japanese(QApplication& app);

}  // namespace tunaro_qt

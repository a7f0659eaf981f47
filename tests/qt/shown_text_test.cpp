// Shift-JIS shown in a widget and taken back after an edit: undecodable bytes survive
// edits elsewhere, and the validator lets through only what has a Shift-JIS form.
#include "app/qt/shown_text.h"
#include "support/qt_test_main.h"

using tunaro_qt::ShownText;

// Lets std::string serve as a data column. The bytes stay out of QString because some of them have
// no decoding.
Q_DECLARE_METATYPE(std::string)

class ShownTextTest : public QObject {
  Q_OBJECT

 private slots:
  // replacements is the number of U+FFFD marks standing for undecodable bytes. One mark may cover
  // one byte or two.
  void shown_data() {
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("replacements");
    QTest::newRow("empty") << std::string() << QString() << 0;
    QTest::newRow("mixed") << qt_support::to_sjis("Aｱあ漢①") << QString("Aｱあ漢①") << 0;
    QTest::newRow("0x80 takes the next byte") << std::string("a\x80zb") << QString::fromUtf8("a\uFFFDb") << 1;
    // Unlike 0x80 above, 0xA0 stands alone: the z after it stays visible.
    QTest::newRow("0xA0") << std::string("a\xA0z") << QString::fromUtf8("a\uFFFDz") << 1;
    // The literal is split because a hex escape runs on through every hex digit, and b is one.
    QTest::newRow("0xFD pair") << std::string("\xFD\x41" "b") << QString::fromUtf8("\uFFFDb") << 1;
    QTest::newRow("unassigned pair") << std::string("\x85\x40") << QString::fromUtf8("\uFFFD") << 1;
    QTest::newRow("lead byte last") << std::string("x\x82") << QString::fromUtf8("x\uFFFD") << 1;
  }
  void shown() {
    QFETCH(std::string, bytes);
    QFETCH(QString, shown);
    QFETCH(int, replacements);
    const ShownText text(bytes);
    QCOMPARE(text.text(), shown);
    QCOMPARE(text.replacements(), replacements);
    // Handing the shown text back unedited must restore the original bytes, even where U+FFFD
    // hides them.
    QCOMPARE(text.after_edit(shown).value(), bytes);
  }

  void after_edit_data() {
    QTest::addColumn<std::string>("before");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<std::string>("after");
    const std::string bad = "A\xA0" "B\xFD\x40" "C";  // shows A?B?C
    QTest::newRow("append") << bad << QString::fromUtf8("A\uFFFDB\uFFFDCあ") << bad + qt_support::to_sjis("あ");
    QTest::newRow("insert between") << bad << QString::fromUtf8("A\uFFFDxB\uFFFDC")
                                    << std::string("A\xA0" "xB\xFD\x40" "C");
    // Removing the second mark drops both its bytes, FD 40, while the first keeps its A0. The
    // letters around the marks tell which one went.
    QTest::newRow("delete one") << bad << QString::fromUtf8("A\uFFFDBC") << std::string("A\xA0" "BC");
    QTest::newRow("replace all") << bad << QString("漢") << qt_support::to_sjis("漢");
    QTest::newRow("yen one way") << std::string("a") << QString::fromUtf8("a\u00A5") << std::string("a\\");
    // The added letter could be any of the three; the result must be the same, with no letter
    // counted twice.
    QTest::newRow("repeated letters") << std::string("aa") << QString("aaa") << std::string("aaa");
  }
  // after_edit() receives the new text but no edit position, so it has to match the marks to the
  // old bytes by comparing texts.
  void after_edit() {
    QFETCH(std::string, before);
    QFETCH(QString, edited);
    QFETCH(std::string, after);
    QCOMPARE(ShownText(before).after_edit(edited).value(), after);
  }

  void edit_without_shift_jis_form_is_refused() {
    const ShownText text(std::string("a\xA0"));
    // The mark itself could be kept, but the hangul has no Shift-JIS form, so the whole edit is
    // refused with no partial result.
    QVERIFY(!text.after_edit(QString::fromUtf8("a\uFFFD한")).has_value());
    // Two marks against one undecodable byte: the extra one has no bytes behind it.
    QVERIFY(!text.after_edit(QString::fromUtf8("\uFFFDa\uFFFD")).has_value());
  }

  void validator_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("allowed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("japanese") << QString("ｱあ漢字Ωя①") << 0 << true;
    QTest::newRow("hangul") << QString("a한") << 0 << false;
    QTest::newRow("accent") << QString("é") << 0 << false;
    QTest::newRow("emoji") << QString("😀") << 0 << false;
    // Refused although a line feed can be encoded in Shift-JIS.
    QTest::newRow("line break") << QString("a\nb") << 0 << false;
    QTest::newRow("kept replacement") << QString::fromUtf8("\uFFFDa") << 1 << true;
    // Two marks exceed the one allowed, whereas the row above stays within it.
    QTest::newRow("new replacement") << QString::fromUtf8("\uFFFD\uFFFD") << 1 << false;
  }
  void validator() {
    QFETCH(QString, input);
    QFETCH(int, allowed);
    QFETCH(bool, accepted);
    tunaro_qt::SjisValidator validator;
    validator.set_allowed_replacements(allowed);
    int pos = 0;
    // Intermediate counts as refused here, just like Invalid.
    QCOMPARE(validator.validate(input, pos) == QValidator::Acceptable, accepted);
  }
};

TUNARO_QTEST_MAIN(ShownTextTest)
#include "shown_text_test.moc"

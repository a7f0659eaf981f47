// An album folder dropped on the window, as a file manager drags it: the view hands the
// folder to the model, which reads it as its files.
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>

#include "app/qt/main_window.h"
#include "support/qt_test_main.h"

class FolderDropTest : public QObject {
  Q_OBJECT

 private slots:
  void a_dropped_folder_is_read_as_its_files() {
    QTemporaryDir top;
    QVERIFY(QDir(top.path()).mkdir(QStringLiteral("アルバム")));
    const QString album = top.filePath(QStringLiteral("アルバム"));
    QFile asx(album + QStringLiteral("/album.asx"));
    QVERIFY(asx.open(QIODevice::WriteOnly));
    asx.write("<Entry>\n<Param Name=\"Name\" Value=\"One\"/>\n<Param Name=\"OriginalIndex\" Value=\"0\"/>\n</Entry>\n");
    asx.close();
    for (const char* name : {"Track01.mp3", "Track02.mp3", "cover.jpg"})
      QVERIFY(QFile(album + u'/' + QString::fromLatin1(name)).open(QIODevice::WriteOnly));

    // File managers send a folder's URL with or without a slash at its end; the drop may land
    // on the window or on one of its fields.
    for (const QString& url : {QUrl::fromLocalFile(album).toString(), QUrl::fromLocalFile(album).toString() + u'/'}) {
      tunaro_qt::MainWindow window;
      window.show();
      for (QWidget* target : {static_cast<QWidget*>(&window), window.findChild<QWidget*>("edtArtist")}) {
        window.form().edtBase.set_text("");
        QMimeData data;
        data.setUrls({QUrl(url)});
        const QPointF at(target->width() / 2, target->height() / 2);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY2(enter.isAccepted(), qPrintable(url));
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        QVERIFY(dropped.isAccepted());
        QCOMPARE(window.findChild<QLineEdit*>("edtASX")->text(), album + QStringLiteral("/album.asx"));
        QCOMPARE(window.form().edtBase.text(), QFile::encodeName(album + QStringLiteral("/Track")).toStdString());
        QCOMPARE(window.form().edtMp3Num.text(), std::string("02"));
        QCOMPARE(window.form().StringGrid1.cell(1, 1), std::string("One"));
      }
    }
  }
};

TUNARO_QTEST_MAIN(FolderDropTest)
#include "folder_drop_test.moc"

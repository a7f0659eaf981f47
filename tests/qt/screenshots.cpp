// Not a test: draws the window in several states and saves screenshots, for a person to look at:
// the window, the genre list, the About box, a 40-tune album scrolled to its end, a failed write
// with its reason, the progress of a long write, and the two file dialogs opening in the folder of the tune file;
// and the whole screen with the window where it first stands.
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/qt/tunaro_screenshots DIR
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <functional>
#include <utility>

#include "app/qt/look.h"
#include "app/qt/main_window.h"
#include "app/qt/progress_dialog.h"
#include "sjis/encoding.h"

namespace {

std::string to_sjis(const char* utf8) { return sjis::from_utf8(utf8).value(); }

void settle() {
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
}

bool save(const QRect& area, const QString& file) {
  settle();
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  return shot.save(file);
}

}  // namespace

int main(int argc, char** argv) {
  // The file dialogs keep their history in the user's configuration: this run's goes to a
  // folder of its own, removed afterwards.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  tunaro_qt::apply_look(app);
  tunaro_qt::load_qt_japanese(app);
  tunaro_qt::MainWindow window;
  TfrmMain& form = window.form();
  form.edtASX.set_text("/home/user/音楽/アルバム.asx");
  form.edtArtist.set_text(to_sjis("ABCｱｰﾃｨｽﾄ名あいう漢字Xyz"));
  // "+" on the 1st, 5th, 10th … 30th cells: each should stand under a mark of the ruler.
  form.edtAlbum.set_text(to_sjis("+ｱあ+漢字+aｲあ+Ωя+─ｳb+①・+"));
  form.edtGenre.set_text(to_sjis("J-POP"));
  form.edtYear.set_text("2001");
  form.StringGrid1.set_cell(0, 0, "No.");
  form.StringGrid1.set_cell(1, 0, "----+----+----+----+----+----+");
  const char* titles[] = {"始まりの歌", "ﾐｯｸｽ Mixed 全角と半角", "Track Three", "ｱｲあ+漢字+aｲあ+Ωя+─ｳb+①・+"};
  for (int r = 1; r <= 4; ++r) {
    form.StringGrid1.set_cell(0, r, std::to_string(r));
    form.StringGrid1.set_cell(1, r, to_sjis(titles[r - 1]));
  }
  form.edtAsxNum.set_text("4");
  form.edtBase.set_text("/home/user/音楽/Track");
  form.edtBaseNum.set_text("01");
  form.edtMp3Num.set_text("04");
  window.show();
  settle();
  QRect area = window.frameGeometry();
  bool ok = save(area.adjusted(-4, -4, 4, 4), dir + "/main.png");
  // Where the window stands on the whole screen: at QT_SCALE_FACTOR=2 on a 1600 × 900 screen
  // the form's place would put it partly off it.
  ok = save(window.screen()->geometry(), dir + "/screen.png") && ok;

  auto* genres = window.findChild<QComboBox*>("cmbGenre");
  genres->showPopup();
  settle();
  ok = save(area.united(genres->view()->window()->frameGeometry()).adjusted(-4, -4, 4, 4), dir + "/genres.png") && ok;
  genres->hidePopup();

  QTimer::singleShot(300, [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (box) {
      ok = save(box->frameGeometry().adjusted(-4, -4, 4, 4), dir + "/about.png") && ok;
      box->close();
    } else {
      ok = false;
    }
  });
  window.findChild<QToolButton*>("sbtnHelp")->click();

  // A 40-tune album beside its rips (and a file of another kind), read as if dropped.
  QTemporaryDir album;
  QFile asx(album.filePath("album40.asx"));
  asx.open(QIODevice::WriteOnly);
  asx.write("<Param Name=\"Artist\" Value=\"Forty\"/>\r\n<Param Name=\"Name\" Value=\"Long Album\"/>\r\n");
  for (int i = 0; i < 40; ++i) {
    asx.write(QStringLiteral("<Entry>\r\n<Param Name=\"Name\" Value=\"Tune %1\"/>\r\n"
                             "<Param Name=\"OriginalIndex\" Value=\"%2\"/>\r\n</Entry>\r\n")
                  .arg(i + 1)
                  .arg(i)
                  .toUtf8());
    QFile(album.filePath(QStringLiteral("Track%1.%2").arg(i + 1, 2, 10, QChar(u'0')).arg(i % 7 ? "mp3" : "MP3")))
        .open(QIODevice::WriteOnly);
  }
  asx.close();
  QFile(album.filePath("notes.txt")).open(QIODevice::WriteOnly);
  window.run_handler([&] { form.open_files({QFile::encodeName(asx.fileName()).toStdString()}); });
  auto* grid = window.findChild<QAbstractItemView*>("StringGrid1");
  grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, 0));
  grid->scrollToBottom();
  ok = save(area.adjusted(-4, -4, 4, 4), dir + "/album40.png") && ok;

  // A file that is no MP3: the failure's box with its reason, then the completion notice.
  QTemporaryDir failing;
  QFile text(failing.filePath("Track01.mp3"));
  text.open(QIODevice::WriteOnly);
  text.write("This is not music.\n");
  text.close();
  form.edtBase.set_text(QFile::encodeName(failing.filePath("Track")).toStdString());
  form.edtMp3Num.set_text("01");
  form.edtAsxNum.set_text("1");
  form.cmbRename.set_item_index(0);
  int boxes = 0;
  std::function<void()> answer = [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!box) return;
    if (boxes++ == 0) ok = save(box->geometry().adjusted(-4, -4, 4, 4), dir + "/write_failed.png") && ok;
    box->accept();
    if (boxes < 2) QTimer::singleShot(300, answer);
  };
  QTimer::singleShot(300, answer);
  window.findChild<QToolButton*>("sbtnExec")->click();
  ok = boxes == 2 && ok;

  // The progress of a long write, as it stands over the window at its sixth file.
  {
    tunaro_qt::ProgressDialog progress(&window, [] {});
    progress.show_progress({toolkit::Progress::Phase::tags, 6, 20, "/home/user/音楽/Track06.mp3"});
    progress.show();
    ok = save(progress.frameGeometry().adjusted(-4, -4, 4, 4), dir + "/progress.png") && ok;
    progress.request_stop();
    ok = save(progress.frameGeometry().adjusted(-4, -4, 4, 4), dir + "/progress_stopping.png") && ok;
  }

  for (const auto& [button, file] : {std::pair{"sbtnASX", "/asx_dialog.png"}, std::pair{"sbtnMP3", "/mp3_dialog.png"}}) {
    QTimer::singleShot(800, [&, file = file] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (box) {
        ok = save(box->frameGeometry().adjusted(-4, -4, 4, 4), dir + file) && ok;
        box->reject();
      } else {
        ok = false;
      }
    });
    window.findChild<QToolButton*>(button)->click();
  }
  return ok ? 0 : 1;
}

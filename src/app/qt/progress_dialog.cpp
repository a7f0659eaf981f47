/*
 * Shows how far a long command has come and turns the button, Esc and closing the window into one
 * stop request. All three reach request_stop, which calls on_stop_ the first time and ignores
 * later requests. None of them closes the window, so its owner must remove it when the command
 * ends.
 */
#include "app/qt/progress_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/progress_text.h"

namespace tunaro_qt {

ProgressDialog::ProgressDialog(QWidget* owner, std::function<void()> on_stop)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      on_stop_(std::move(on_stop)),
      phase_(new QLabel(this)),
      file_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      stop_(new QPushButton(QString::fromUtf8(app::stop_caption), this)) {
  setObjectName(QStringLiteral("progress"));
  setWindowTitle(QStringLiteral("Tunaro"));
  setModal(false);
  phase_->setObjectName(QStringLiteral("phase"));
  file_->setObjectName(QStringLiteral("file"));
  bar_->setObjectName(QStringLiteral("bar"));
  stop_->setObjectName(QStringLiteral("stop"));
  for (QLabel* label : {phase_, file_}) label->setTextFormat(Qt::PlainText);
  // A long name must not widen the window while it is watched.
  file_->setMinimumWidth(320);
  file_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  bar_->setTextVisible(false);
  // Otherwise Enter anywhere in the dialog could press the button and stop the command.
  stop_->setAutoDefault(false);
  connect(stop_, &QPushButton::clicked, this, &ProgressDialog::request_stop);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(stop_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(phase_);
  layout->addWidget(file_);
  layout->addWidget(bar_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ProgressDialog::show_progress(const toolkit::Progress& progress) {
  // Progress may still arrive after a stop request; the stopping text must stay.
  if (!stopping_) phase_->setText(QString::fromUtf8(app::phase_text(progress.phase)));
  file_->setText(QString::fromUtf8(app::file_text(progress)));
  bar_->setRange(0, progress.count);
  // The index counts from 1 and the bar shows files finished: at file 3 of 10 it stands at 2.
  bar_->setValue(progress.index - 1);
}

void ProgressDialog::request_stop() {
  if (stopping_) return;
  // Set before on_stop_ runs, so a request made during that call is ignored.
  stopping_ = true;
  phase_->setText(QString::fromUtf8(app::stopping_text));
  stop_->setEnabled(false);
  on_stop_();
}

QString ProgressDialog::phase_shown() const { return phase_->text(); }
QString ProgressDialog::file_shown() const { return file_->text(); }

// QDialog::reject is not called, as it would hide the window while the command still runs.
void ProgressDialog::reject() { request_stop(); }

void ProgressDialog::closeEvent(QCloseEvent* event) {
  event->ignore();
  request_stop();
}

}  // namespace tunaro_qt

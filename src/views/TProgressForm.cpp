/*
 * A running operation drives this window by calls: Start shows it, Show moves the bar, End hides
 * it. Painting and clicks are handled where PaintNow runs the event loop, so Start and Show can
 * run other handlers before they return. Cancelling just sets a flag, which the operation has to
 * ask for.
 */
#include "views/TProgressForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace corvella {

TProgressForm::TProgressForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Processing..."));
  setObjectName("TProgressForm");
  // Only the progress window takes input while an operation runs: its Cancel, Escape.
  setWindowModality(Qt::ApplicationModal);
  bar_ = new QProgressBar(this);
  bar_->setObjectName("ProgressBar1");
  bar_->setRange(0, 100);
  bar_->setAccessibleName(tr("Progress"));
  status_ = new QStatusBar(this);
  status_->setObjectName("StatusBar1");
  status_->setSizeGripEnabled(false);
  cancel_ = new QPushButton(tr("&Cancel"), this);
  cancel_->setObjectName("Cancel");
  cancel_->setAutoDefault(false);
  connect(cancel_, &QPushButton::clicked, this, &TProgressForm::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(bar_);
  layout->addWidget(status_);
  layout->addLayout(buttons);
  resize(360, 110);
}

void TProgressForm::Start(const QString& text, int minimum, int maximum) {
  if (!isVisible()) {
    cancelled_ = false;
    cancel_->setEnabled(true);
  }
  // A maximum below the minimum collapses the range: 5 and 3 give 5 to 5. With 0 and 0 Qt shows a
  // busy bar.
  bar_->setRange(minimum, maximum < minimum ? minimum : maximum);
  bar_->setValue(minimum);
  status_->showMessage(text);
  show();
  raise();
  cancel_->setFocus();
  PaintNow();
}

void TProgressForm::Show(const QString* text, int position) {
  if (text) status_->showMessage(*text);
  bar_->setValue(position);
  PaintNow();
}

void TProgressForm::End() {
  hide();
  // IsDue answers true again until the next paint restarts the timer.
  painted_.invalidate();
}

// QDialog::reject is deliberately not called, since it would hide the window while the operation
// still runs.
void TProgressForm::reject() {
  cancelled_ = true;
  cancel_->setEnabled(false);
}

void TProgressForm::closeEvent(QCloseEvent* event) {
  event->ignore();
  reject();
}

void TProgressForm::PaintNow() {
  // The window is modal: the person's input reaches only its Cancel and Escape.
  QCoreApplication::processEvents();
  // Started after the events, so the time they take does not shorten the pause.
  painted_.start();
}

}  // namespace corvella

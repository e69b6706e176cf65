/*
 * Drives a modeless window with a progress bar and a status line from inside a long operation.
 * Start sets the range and shows the window, SetText and SetPosition update it, and End hides it
 * so that the same window can be started again. The operation never returns to the event loop in
 * between, so each update paints through PaintNow.
 */
#include "views/TProgressForm.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace corvella {

TProgressForm::TProgressForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Processing..."));
  setObjectName("TProgressForm");
  setModal(false);
  bar_ = new QProgressBar(this);
  bar_->setObjectName("ProgressBar1");
  bar_->setRange(0, 100);
  status_ = new QStatusBar(this);
  status_->setObjectName("StatusBar1");
  status_->setSizeGripEnabled(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(bar_);
  layout->addWidget(status_);
  resize(360, 80);
}

void TProgressForm::Start(const QString& text, int minimum, int maximum) {
  // A maximum below the minimum is raised to it: Start(text, 0, -5) sets 0 to 0, which Qt draws as
  // a busy indicator.
  bar_->setRange(minimum, maximum < minimum ? minimum : maximum);
  // Without this, a value left from an earlier run would stay on the bar if it fits the new range.
  bar_->setValue(minimum);
  status_->showMessage(text);
  show();
  raise();
  PaintNow();
}

void TProgressForm::SetText(const QString& text) {
  status_->showMessage(text);
  PaintNow();
}

void TProgressForm::SetPosition(int position) {
  bar_->setValue(position);
  PaintNow();
}

void TProgressForm::End() {
  hide();
}

void TProgressForm::PaintNow() {
  // User input stays queued so that nothing can change the data under a running operation.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace corvella

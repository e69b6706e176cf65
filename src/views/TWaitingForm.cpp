/*
 * Holds the caller in a nested event loop that asks a condition every 50 ms and ends once it is
 * true.
 */
#include "views/TWaitingForm.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "views/QtPath.h"

namespace corvella {

namespace {
constexpr int kPollMilliseconds = 50;
}

TWaitingForm::TWaitingForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TWaitingForm");
  setWindowTitle(tr("Corvella Desktop"));
  // No close button: the window goes when the program ends.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  Message = new QLabel(this);
  Message->setTextFormat(Qt::PlainText);  // names a program
  Message->setObjectName("Message");
  Message->setMinimumWidth(300);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Message);
}

void TWaitingForm::WaitUntil(const std::string& program, const std::function<bool()>& finished) {
  if (finished()) return;
  Message->setText(tr("Waiting for %1…").arg(QtPath::ToQt(program)));
  QTimer poll;
  poll.setInterval(kPollMilliseconds);
  // Capturing finished by reference works because exec() blocks until the dialog is done, and the
  // local timer goes when this call returns. The exit has to be done(), since reject() is
  // overridden to do nothing.
  connect(&poll, &QTimer::timeout, this, [this, &finished] {
    if (finished()) done(QDialog::Accepted);
  });
  poll.start();
  setModal(true);
  exec();
}

}  // namespace corvella

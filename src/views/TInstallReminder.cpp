#include "views/TInstallReminder.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvella {

TInstallReminder::TInstallReminder(QWidget* parent) : QDialog(parent) {
  setObjectName("TInstallReminder");
  setWindowTitle(tr("Installation Reminder"));
  auto* text =
      new QLabel(tr("The next time the selected User(s) perform a synchronization, the Database\n"
                    " will be installed to the handheld."),
                 this);
  DontRemindAgain = new QCheckBox(tr("&Don't Show this Message again"), this);
  DontRemindAgain->setObjectName("DontRemindAgain");
  OK = new QPushButton(tr("&OK"), this);
  OK->setObjectName("OK");
  OK->setDefault(true);
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(DontRemindAgain);
  buttons->addStretch(1);
  buttons->addWidget(OK);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addLayout(buttons);
}

}  // namespace corvella

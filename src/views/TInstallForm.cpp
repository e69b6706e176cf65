#include "views/TInstallForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/CaseInsensitive.h"
#include "engine/TranslatableText.h"
#include "handheld/HandheldInstaller.h"
#include "views/QtText.h"
#include "views/TInstallReminder.h"

namespace corvella {

TInstallForm::TInstallForm(AllUserData& users, UserPrompts& prompts, bool& remindOnInstall,
                           QWidget* parent)
    : QDialog(parent), users_(users), prompts_(prompts), remindOnInstall_(remindOnInstall) {
  setObjectName("TInstallForm");
  setWindowTitle(tr("Install Database To..."));
  auto* label = new QLabel(tr("&Select User(s) to Install File to..."), this);
  UsersList = new QListWidget(this);
  UsersList->setObjectName("UsersList");
  label->setBuddy(UsersList);
  UsersList->setSelectionMode(QAbstractItemView::MultiSelection);
  for (int i = 0; i < users.GetNumUsers(); ++i) {
    UsersList->addItem(QtText::ToQt(users.GetUserListText(i)));
  }
  auto* note = new QLabel(tr("Note: If you choose to install this file, and this user already\n"
                             "has this database installed on their handheld, the database\n"
                             "on the handheld will be overwritten."),
                          this);
  OK = new QPushButton(tr("&OK"), this);
  OK->setObjectName("OK");
  OK->setDefault(true);
  DoNotInstall = new QPushButton(tr("&Do Not Install"), this);
  DoNotInstall->setObjectName("DoNotInstall");
  connect(OK, &QPushButton::clicked, this, &TInstallForm::OKClick);
  connect(DoNotInstall, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OK);
  buttons->addWidget(DoNotInstall);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(UsersList, 1);
  layout->addWidget(note);
  layout->addLayout(buttons);
}

void TInstallForm::ClearFiles() {
  files_.clear();
}

// An empty name takes none of the places: adding "a", "" and "b" leaves two files.
void TInstallForm::AddFile(const std::string& fileName) {
  // The list ends at its first empty entry.
  if (fileName.empty() || files_.size() >= kMaxFiles) return;
  files_.push_back(fileName);
}

// An empty preselectedUser leaves the selection alone. The comparison uses the user's name, not
// the text shown in the list.
void TInstallForm::FormActivate() {
  if (!preselectedUser.empty()) {
    for (int i = 0; i < UsersList->count(); ++i) {
      UsersList->item(i)->setSelected(
          CaseInsensitive::Equal(users_.GetUserNames(i), preselectedUser));
    }
  }
  UsersList->setFocus();
}

void TInstallForm::OKClick() {
  std::vector<int> chosen;
  for (int i = 0; i < UsersList->count(); ++i) {
    if (UsersList->item(i)->isSelected()) chosen.push_back(i);
  }
  const int failures = HandheldInstaller::InstallFiles(users_, chosen, files_, prompts_);
  if (failures == 0 && chosen.empty()) {
    prompts_.ShowMessage(CORVELLA_TEXT("Core", "You did not select any users to install this to."),
                         CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Warning);
    return;
  }
  if (failures == 0 && remindOnInstall_) {
    TInstallReminder reminder(this);
    const int result = runDialog ? runDialog(reminder) : reminder.exec();
    if (result == QDialog::Accepted && reminder.DontRemindAgain->isChecked()) {
      remindOnInstall_ = false;
    }
  }
  accept();
}

}  // namespace corvella

#pragma once
// "Install Database To...": installs up to five files for the handheld users chosen in
// its list, at their next synchronisation, then (by the preference) reminds of that.

#include <QDialog>
#include <string>
#include <vector>

#include "engine/UserPrompts.h"
#include "handheld/AllUserData.h"
#include "views/DialogRunner.h"

class QListWidget;
class QPushButton;

namespace corvella {

class TInstallForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr std::size_t kMaxFiles = 5;

  // users is the dialog's own list and must outlive it; remindOnInstall is the preference
  // the reminder's box turns off.
  TInstallForm(AllUserData& users, UserPrompts& prompts, bool& remindOnInstall,
               QWidget* parent = nullptr);

  // The files to install (at most five; more are ignored) and the user to preselect.
  void ClearFiles();
  void AddFile(const std::string& fileName);
  const std::vector<std::string>& Files() const { return files_; }
  std::string preselectedUser;

  // Selects every user named preselectedUser (letter case ignored) and no other.
  void FormActivate();
  // Installs every file for every selected user; see the class comment.
  void OKClick();

  // Runs the reminder; tests put in their own.
  DialogRunner runDialog;

  QListWidget* UsersList;
  QPushButton* OK;
  QPushButton* DoNotInstall;

 private:
  AllUserData& users_;
  UserPrompts& prompts_;
  bool& remindOnInstall_;
  std::vector<std::string> files_;
};

}  // namespace corvella

#pragma once
// "Security Access": the access level of each of the eight guarded operations and the
// database password.  The list position is the level; only "Edit Records" offers
// "View Records Only".  A new password is typed twice: one typo would otherwise lock the
// user out of their own database.

#include <QDialog>
#include <array>

#include "engine/TranslatableText.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace corvella {

struct MasterRecord;
class UserPrompts;

class TSecurityForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kActions = 8;

  static constexpr const char* kMismatchMessage =
      CORVELLA_TEXT("Core", "The two passwords differ. Type the new password in both boxes.");

  explicit TSecurityForm(UserPrompts& prompts, QWidget* parent = nullptr);

  // Shows the stored levels and password of settings.
  void LoadSecurity(const MasterRecord& settings);
  // Writes the password and the eight chosen levels into settings.
  void StoreSecurity(MasterRecord& settings) const;
  // Accepts when both password boxes hold the same text; says so otherwise.
  void OKClick();

  // The list of operation k (AccessAction order).
  QComboBox* List(int action) const { return lists_[action]; }
  QLineEdit* Password;
  QLineEdit* ConfirmPassword;
  QPushButton* OK;
  QPushButton* Cancel;

 private:
  UserPrompts& prompts_;
  std::array<QComboBox*, kActions> lists_{};
};

}  // namespace corvella

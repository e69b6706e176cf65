#pragma once
// "Security Access": the access level of each of the eight guarded operations and the
// database password.  The list position is the level; only "Edit Records" offers
// "View Records Only".

#include <QDialog>
#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace corvella {

struct MasterRecord;

class TSecurityForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kActions = 8;

  explicit TSecurityForm(QWidget* parent = nullptr);

  // Shows the stored levels and password of settings.
  void LoadSecurity(const MasterRecord& settings);
  // Writes the password and the eight chosen levels into settings.
  void StoreSecurity(MasterRecord& settings) const;

  // The list of operation k (AccessAction order).
  QComboBox* List(int action) const { return lists_[action]; }
  QLineEdit* Password;
  QPushButton* OK;
  QPushButton* Cancel;

 private:
  std::array<QComboBox*, kActions> lists_{};
};

}  // namespace corvella

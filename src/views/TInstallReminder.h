#pragma once
// "Installation Reminder": tells that the database is installed at the next
// synchronisation, with a box to stop the reminder.

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace corvella {

class TInstallReminder : public QDialog {
  Q_OBJECT
 public:
  explicit TInstallReminder(QWidget* parent = nullptr);

  QCheckBox* DontRemindAgain;
  QPushButton* OK;
};

}  // namespace corvella

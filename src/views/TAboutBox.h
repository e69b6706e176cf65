#pragma once
// "About Corvella Desktop": the program's icon, name and version, its copyright and licence,
// and the Qt it was built with and runs on, with an OK button.  The box is laid out around
// its texts and is wide enough for its title.

#include <QDialog>
#include <QIcon>

class QLabel;
class QPushButton;

namespace corvella {

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(const QString& version, const QIcon& programIcon = QIcon(),
                     QWidget* parent = nullptr);

  QLabel* Icon;
  QLabel* ProgramName;
  QLabel* Version;
  QLabel* Copyright;
  QLabel* Licence;
  QLabel* QtVersion;
  QPushButton* OK;
};

}  // namespace corvella

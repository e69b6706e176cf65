#pragma once
// "About Corvella Desktop": the program's name and version with an OK button.  The box is
// laid out around its texts and is wide enough for its title.

#include <QDialog>

class QLabel;
class QPushButton;

namespace corvella {

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(const QString& version, QWidget* parent = nullptr);

  QLabel* ProgramName;
  QLabel* Version;
  QPushButton* OK;
};

}  // namespace corvella

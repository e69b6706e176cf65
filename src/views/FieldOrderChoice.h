#pragma once
// The two-choice group of the CSV import and export dialogs: the fields in their display
// order (item 0, chosen at first) or in their physical order (item 1).

#include <QCoreApplication>
#include <QString>

class QGroupBox;
class QRadioButton;
class QWidget;

namespace corvella {

struct FieldOrderChoice {
  Q_DECLARE_TR_FUNCTIONS(corvella::FieldOrderChoice)

 public:
  QGroupBox* box;
  QRadioButton* fieldOrder;
  QRadioButton* physicalOrder;

  static FieldOrderChoice Make(QWidget& parent, const QString& title, const QString& objectName);
};

}  // namespace corvella

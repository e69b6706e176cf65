#pragma once
// "Delete Records": which records of the active database the delete command removes
// (the modes of CorvellaPDB::DeleteRecords).

#include "views/ChoiceDialog.h"

namespace corvella {

class TDeleteRecords : public ChoiceDialog {
  Q_OBJECT
 public:
  enum Mode { WithinFilterRange = 0, OutsideFilterRange = 1, AllRecords = 2 };
  explicit TDeleteRecords(QWidget* parent = nullptr);
};

}  // namespace corvella

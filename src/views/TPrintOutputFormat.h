#pragma once
// "Printing Output Format": records one below the other as the record editor shows them
// (following links), or the list view's grid.  Nothing is chosen when it opens.

#include "views/ChoiceDialog.h"

namespace corvella {

class TPrintOutputFormat : public ChoiceDialog {
  Q_OBJECT
 public:
  enum Format { RecordView = 0, ListView = 1 };
  explicit TPrintOutputFormat(QWidget* parent = nullptr);
};

}  // namespace corvella

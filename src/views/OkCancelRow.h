#pragma once
// The row of OK and Cancel buttons at the bottom right of a dialog.  OK is the default
// button and is connected by the dialog itself (some accept at once, some check first);
// Cancel rejects the dialog.  Tests find the buttons by their object names.

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace corvella {

// Captions and object names of the two buttons.
struct OkCancelNames {
  QString ok = "&OK";
  QString okName = "OK";
  QString cancel = "&Cancel";
  QString cancelName = "Cancel";
};

struct OkCancelRow {
  QPushButton* ok;
  QPushButton* cancel;
  QHBoxLayout* layout;

  static OkCancelRow Make(QDialog& dialog, const OkCancelNames& names = {});
};

}  // namespace corvella

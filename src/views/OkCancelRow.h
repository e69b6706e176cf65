#pragma once
// The row of OK and Cancel buttons at the bottom right of a dialog.  OK is the default
// button and is connected by the dialog itself (some accept at once, some check first);
// Cancel rejects the dialog.  Tests find the buttons by their object names.

#include <QCoreApplication>
#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace corvella {

// Captions and object names of the two buttons; an empty caption is "&OK" / "&Cancel" in the
// user's language.
struct OkCancelNames {
  QString ok{};
  QString okName = "OK";
  QString cancel{};
  QString cancelName = "Cancel";
};

struct OkCancelRow {
  Q_DECLARE_TR_FUNCTIONS(corvella::OkCancelRow)

 public:
  QPushButton* ok;
  QPushButton* cancel;
  QHBoxLayout* layout;

  static OkCancelRow Make(QDialog& dialog, const OkCancelNames& names = {});
};

}  // namespace corvella

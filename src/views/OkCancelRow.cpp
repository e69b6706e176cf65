/*
 * Creates both buttons as children of the dialog and puts them, pushed to the right, into a row
 * for the caller to place.
 */
#include "views/OkCancelRow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace corvella {

OkCancelRow OkCancelRow::Make(QDialog& dialog, const OkCancelNames& names) {
  OkCancelRow row;
  row.ok = new QPushButton(names.ok.isEmpty() ? tr("&OK") : names.ok, &dialog);
  row.ok->setObjectName(names.okName);
  row.ok->setDefault(true);
  row.cancel = new QPushButton(names.cancel.isEmpty() ? tr("&Cancel") : names.cancel, &dialog);
  row.cancel->setObjectName(names.cancelName);
  QObject::connect(row.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  // Has no parent yet: the dialog that adds it to its own layout takes it over.
  row.layout = new QHBoxLayout;
  row.layout->addStretch(1);
  row.layout->addWidget(row.ok);
  row.layout->addWidget(row.cancel);
  return row;
}

}  // namespace corvella

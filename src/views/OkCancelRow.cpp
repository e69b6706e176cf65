#include "views/OkCancelRow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace corvella {

OkCancelRow OkCancelRow::Make(QDialog& dialog, const QString& cancelCaption) {
  OkCancelRow row;
  row.ok = new QPushButton("&OK", &dialog);
  row.ok->setObjectName("OK");
  row.ok->setDefault(true);
  row.cancel = new QPushButton(cancelCaption, &dialog);
  row.cancel->setObjectName("Cancel");
  QObject::connect(row.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  row.layout = new QHBoxLayout;
  row.layout->addStretch(1);
  row.layout->addWidget(row.ok);
  row.layout->addWidget(row.cancel);
  return row;
}

}  // namespace corvella

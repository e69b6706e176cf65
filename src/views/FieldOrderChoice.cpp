/*
 * Builds the group box with its two radio buttons. The struct holds bare pointers: the parent
 * widget owns the box, and the box owns the buttons and layout, so the pointers last only as long
 * as the parent.
 */
#include "views/FieldOrderChoice.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvella {

FieldOrderChoice FieldOrderChoice::Make(QWidget& parent, const QString& title,
                                        const QString& objectName) {
  FieldOrderChoice choice;
  choice.box = new QGroupBox(title, &parent);
  choice.box->setObjectName(objectName);
  choice.fieldOrder = new QRadioButton(tr("&Field Order of fields"), choice.box);
  choice.physicalOrder = new QRadioButton(tr("&Physical Order of fields"), choice.box);
  choice.fieldOrder->setChecked(true);
  auto* layout = new QVBoxLayout(choice.box);
  layout->addWidget(choice.fieldOrder);
  layout->addWidget(choice.physicalOrder);
  return choice;
}

}  // namespace corvella

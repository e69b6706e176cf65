/*
 * Builds a small fixed-size dialog in its constructor, where OK is the one button and accepts the
 * dialog.
 */
#include "views/TAboutBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "views/TitleRoom.h"

namespace corvella {

TAboutBox::TAboutBox(const QString& version, QWidget* parent) : QDialog(parent) {
  setObjectName("TAboutBox");
  setWindowTitle(tr("About Corvella Desktop"));

  // The box is the parent of its labels and button and deletes them; the public pointers only
  // refer to them.
  ProgramName = new QLabel(tr("Corvella Desktop"), this);
  ProgramName->setObjectName("ProgramName");
  QFont nameFont = ProgramName->font();
  nameFont.setBold(true);
  nameFont.setPointSizeF(nameFont.pointSizeF() * 1.5);
  ProgramName->setFont(nameFont);
  Version = new QLabel(tr("Version %1").arg(version), this);
  Version->setObjectName("Version");
  OK = new QPushButton(tr("&OK"), this);
  OK->setObjectName("OK");
  // Enter presses OK.
  OK->setDefault(true);
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  // Equal stretches on both sides keep the button centred.
  buttons->addStretch(1);
  buttons->addWidget(OK);
  buttons->addStretch(1);
  // Given the box as parent, this layout becomes the box's own, and sizeHint() below is computed
  // from it.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 18, 24, 12);
  layout->addWidget(ProgramName, 0, Qt::AlignHCenter);
  layout->addWidget(Version, 0, Qt::AlignHCenter);
  layout->addSpacing(12);
  layout->addLayout(buttons);

  // Wide enough for its title; a box of one size is offered neither resizing nor maximising.
  setFixedSize(sizeHint().expandedTo(QSize(TitleRoom::Width(*this), 0)));
}

}  // namespace corvella

/*
 * Builds a box of fixed size in its constructor, the only method here: it makes the labels and the
 * button, stacks them in one centred column and then fixes the size. The size has to come last,
 * because sizeHint() counts only what the layout already holds. Afterwards the box merely waits
 * for OK, which closes it through QDialog::accept.
 */
#include "views/TAboutBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtGlobal>

#include "views/TitleRoom.h"

namespace corvella {

namespace {
// Width and height asked of the icon; QIcon may give a smaller pixmap, and an empty icon, the
// default argument, leaves the label without a picture.
constexpr int kIconSize = 64;
}  // namespace

TAboutBox::TAboutBox(const QString& version, const QIcon& programIcon, QWidget* parent)
    : QDialog(parent) {
  setObjectName("TAboutBox");
  setWindowTitle(tr("About Corvella Desktop"));

  Icon = new QLabel(this);
  Icon->setObjectName("Icon");
  Icon->setPixmap(programIcon.pixmap(kIconSize, kIconSize));
  Icon->setAccessibleName(tr("Corvella Desktop icon"));
  ProgramName = new QLabel(tr("Corvella Desktop"), this);
  ProgramName->setObjectName("ProgramName");
  QFont nameFont = ProgramName->font();
  nameFont.setBold(true);
  // Scaled from the label's own font, so the name keeps its proportion to the other texts: 10
  // points become 15.
  nameFont.setPointSizeF(nameFont.pointSizeF() * 1.5);
  ProgramName->setFont(nameFont);
  Version = new QLabel(tr("Version %1").arg(version), this);
  Version->setObjectName("Version");
  Copyright = new QLabel(tr("Copyright © 2026 Corvella"), this);
  Copyright->setObjectName("Copyright");
  Licence = new QLabel(tr("Proprietary licence: all rights reserved."), this);
  Licence->setObjectName("Licence");
  // The Qt it was built with, and the one it runs on (Debian may have updated that since).
  QtVersion = new QLabel(tr("Built with Qt %1, running on Qt %2")
                             .arg(QStringLiteral(QT_VERSION_STR), QString::fromLatin1(qVersion())),
                         this);
  QtVersion->setObjectName("QtVersion");
  for (QLabel* text : {Version, Copyright, Licence, QtVersion})
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  OK = new QPushButton(tr("&OK"), this);
  OK->setObjectName("OK");
  // Return presses OK wherever the focus is among the labels.
  OK->setDefault(true);
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);

  // Equal stretches on both sides keep the button centred.
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OK);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 18, 24, 12);
  layout->addWidget(Icon, 0, Qt::AlignHCenter);
  layout->addWidget(ProgramName, 0, Qt::AlignHCenter);
  layout->addWidget(Version, 0, Qt::AlignHCenter);
  layout->addSpacing(8);
  layout->addWidget(Copyright, 0, Qt::AlignHCenter);
  layout->addWidget(Licence, 0, Qt::AlignHCenter);
  layout->addWidget(QtVersion, 0, Qt::AlignHCenter);
  layout->addSpacing(12);
  layout->addLayout(buttons);

  // Wide enough for its title; a box of one size is offered neither resizing nor maximising.
  setFixedSize(sizeHint().expandedTo(QSize(TitleRoom::Width(*this), 0)));
}

}  // namespace corvella

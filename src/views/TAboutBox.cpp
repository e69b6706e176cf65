#include "views/TAboutBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvella {

namespace {

// Room beside the title for the window icon and the close button of the title bar.
constexpr int kTitleBarButtons = 120;

}  // namespace

TAboutBox::TAboutBox(const QString& version, QWidget* parent) : QDialog(parent) {
  setObjectName("TAboutBox");
  setWindowTitle("About Corvella Desktop");

  ProgramName = new QLabel("Corvella Desktop", this);
  ProgramName->setObjectName("ProgramName");
  QFont nameFont = ProgramName->font();
  nameFont.setBold(true);
  nameFont.setPointSizeF(nameFont.pointSizeF() * 1.5);
  ProgramName->setFont(nameFont);
  Version = new QLabel("Version " + version, this);
  Version->setObjectName("Version");
  OK = new QPushButton("&OK", this);
  OK->setObjectName("OK");
  OK->setDefault(true);
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OK);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 18, 24, 12);
  layout->addWidget(ProgramName, 0, Qt::AlignHCenter);
  layout->addWidget(Version, 0, Qt::AlignHCenter);
  layout->addSpacing(12);
  layout->addLayout(buttons);

  // A window manager cuts a title that is wider than the window.  A box of one size is
  // offered neither resizing nor maximising.
  QFont titleFont = font();
  titleFont.setBold(true);
  const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(windowTitle());
  setFixedSize(sizeHint().expandedTo(QSize(titleWidth + kTitleBarButtons, 0)));
}

}  // namespace corvella

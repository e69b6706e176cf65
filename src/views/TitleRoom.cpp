#include "views/TitleRoom.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace corvella {

namespace {

// Set on a message box that already holds the spacer that widens it.
const char kWidenedProperty[] = "corvellaTitleRoom";

}  // namespace

int TitleRoom::Width(const QWidget& window) {
  QFont titleFont = window.font();
  titleFont.setBold(true);
  return QFontMetrics(titleFont).horizontalAdvance(window.windowTitle()) + kTitleBarButtons;
}

void TitleRoom::Widen(QDialog& dialog) {
  const int needed = Width(dialog);
  // A message box fixes its own size from its layout when it is shown: a spacer as wide as
  // the title makes the layout ask for the room.
  if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    if (grid && !box->property(kWidenedProperty).toBool()) {
      const QMargins margins = grid->contentsMargins();
      grid->addItem(new QSpacerItem(needed - margins.left() - margins.right(), 0,
                                    QSizePolicy::Minimum, QSizePolicy::Fixed),
                    grid->rowCount(), 0, 1, grid->columnCount());
      box->setProperty(kWidenedProperty, true);
    }
    return;
  }
  // A dialog wide enough is left as it is: changing its size limits as it is shown costs
  // the window manager a round trip.
  if (dialog.width() >= needed || dialog.minimumWidth() >= needed) return;
  if (dialog.maximumWidth() < needed) dialog.setMaximumWidth(needed);
  dialog.setMinimumWidth(needed);
}

void TitleRoom::Install(QCoreApplication& application) {
  application.installEventFilter(new TitleRoom(&application));
}

bool TitleRoom::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog && dialog->isWindow()) Widen(*dialog);
  }
  return false;
}

}  // namespace corvella

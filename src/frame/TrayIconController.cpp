#include "frame/TrayIconController.h"

#include <QMainWindow>
#include <QPainter>
#include <QPixmap>

#include "app/Preferences.h"

namespace corvella {

namespace {

QIcon ProgramIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setBrush(QColor(30, 90, 160));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(2, 2, 28, 28, 6, 6);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(20);
  painter.setFont(font);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, "C");
  return QIcon(pixmap);
}

}  // namespace

TrayIconController::TrayIconController(QMainWindow& frame, const Preferences& settings)
    : QObject(&frame), frame_(frame), settings_(settings), icon_(ProgramIcon(), this) {
  icon_.setToolTip("Double Click to Restore");
  frame.setWindowIcon(icon_.icon());
  connect(&icon_, &QSystemTrayIcon::activated, this, &TrayIconController::Activated);
}

void TrayIconController::FrameMinimized() {
  if (settings_.minimizeToTray) {
    icon_.show();
    // Hiding the window takes its taskbar button away; the tray icon brings it back.
    frame_.hide();
  } else {
    icon_.hide();
  }
}

void TrayIconController::FrameRestored() {
  if (!settings_.minimizeToTray) icon_.hide();
}

void TrayIconController::Restore() {
  frame_.showNormal();
  frame_.raise();
  frame_.activateWindow();
  FrameRestored();
}

void TrayIconController::Activated(QSystemTrayIcon::ActivationReason reason) {
  if (reason == QSystemTrayIcon::DoubleClick) Restore();
}

}  // namespace corvella

/*
 * Minimising either hides the frame behind the tray icon or leaves it minimised, and a double
 * click runs Restore, which ends in FrameRestored.
 */
#include "frame/TrayIconController.h"

#include <QMainWindow>

#include "app/Preferences.h"
#include "frame/ThemeIcons.h"

namespace corvella {

TrayIconController::TrayIconController(QMainWindow& frame, const Preferences& settings)
    : QObject(&frame), frame_(frame), settings_(settings), icon_(ThemeIcons::Program(), this) {
  icon_.setToolTip(tr("Double Click to Restore"));
  frame.setWindowIcon(icon_.icon());
  connect(&icon_, &QSystemTrayIcon::activated, this, &TrayIconController::Activated);
}

void TrayIconController::FrameMinimized() {
  if (settings_.minimizeToTray && trayAvailable()) {
    icon_.show();
    // Hiding the window takes its taskbar button away; the tray icon brings it back.
    frame_.hide();
  } else {
    icon_.hide();
  }
}

void TrayIconController::FrameRestored() {
  // With the preference on, the icon stays visible after a restore.
  if (!settings_.minimizeToTray) icon_.hide();
}

void TrayIconController::Restore() {
  // showNormal undoes both the hiding and the minimised state; the next two calls bring the window
  // forward and ask for focus.
  frame_.showNormal();
  frame_.raise();
  frame_.activateWindow();
  FrameRestored();
}

void TrayIconController::Activated(QSystemTrayIcon::ActivationReason reason) {
  if (reason == QSystemTrayIcon::DoubleClick) Restore();
}

}  // namespace corvella

#pragma once
// The tray icon "Double Click to Restore": while the "minimise to tray" preference is on
// and the desktop has a system tray, minimising the frame hides it behind the icon, and a
// double click brings it back.  Without a tray (many desktops have none) the frame is
// minimised as any window is, so that it can always be brought back.

#include <QObject>
#include <QSystemTrayIcon>
#include <functional>

class QMainWindow;

namespace corvella {

struct Preferences;

class TrayIconController : public QObject {
  Q_OBJECT
 public:
  TrayIconController(QMainWindow& frame, const Preferences& settings);

  // Called when the frame was minimised or restored.
  void FrameMinimized();
  void FrameRestored();
  // What a double click with the left button does.
  void Restore();

  QSystemTrayIcon& Icon() { return icon_; }
  // Whether the desktop shows a system tray now; tests replace it.
  std::function<bool()> trayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };

 private:
  void Activated(QSystemTrayIcon::ActivationReason reason);

  QMainWindow& frame_;
  const Preferences& settings_;
  QSystemTrayIcon icon_;
};

}  // namespace corvella

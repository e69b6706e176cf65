#pragma once
// The tray icon "Double Click to Restore": while the "minimise to tray" preference is on,
// minimising the frame hides it behind the icon, and a double click brings it back.

#include <QObject>
#include <QSystemTrayIcon>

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

 private:
  void Activated(QSystemTrayIcon::ActivationReason reason);

  QMainWindow& frame_;
  const Preferences& settings_;
  QSystemTrayIcon icon_;
};

}  // namespace corvella

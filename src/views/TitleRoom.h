#pragma once
// Room for a window's title: a window manager cuts a title that is wider than its window
// ("Passw…quired"), so every dialog is made at least as wide as its title bar needs when it
// is shown, message boxes included.

#include <QObject>

class QCoreApplication;
class QDialog;
class QWidget;

namespace corvella {

class TitleRoom : public QObject {
  Q_OBJECT
 public:
  // The title bar's icon and buttons beside the title.
  static constexpr int kTitleBarButtons = 120;

  // The width the window's title bar needs: its title in bold and the buttons.
  static int Width(const QWidget& window);
  // Widens dialog to Width when it is narrower (also one of fixed size).
  static void Widen(QDialog& dialog);
  // Every dialog of the application is widened as it is shown.
  static void Install(QCoreApplication& application);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using QObject::QObject;
};

}  // namespace corvella

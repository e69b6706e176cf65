#pragma once
// The frame window's title, which the desktop's taskbar and window switcher show: the name of
// the database of the active window with Qt's modified mark, "Hardware Stock[*] — Corvella
// Desktop", shown as "Hardware Stock* — Corvella Desktop" while it has unsaved changes, or the
// program's name alone when no database window is active.

#include <QCoreApplication>
#include <QObject>
#include <QString>

namespace corvella {

class TDatabaseListView;

class FrameTitle : public QObject {
  Q_OBJECT
 public:
  explicit FrameTitle(TDatabaseListView& frame);

  // Sets the title and the modified mark for the active window as it is now: after another
  // window became active, and after a database's name or modified flag changed.
  void Update();

  // The title for a database name ("" for none); "[*]" in the name stays text.
  static QString For(const QString& databaseName);

 protected:
  // A maximized child window gives the frame a title of Qt's own; the program's is put back.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TDatabaseListView& frame_;
  QString title_;
  bool restoring_ = false;
};

}  // namespace corvella

#pragma once
// Help Topics, F1 and About.  The user guide is shown in the program's own help window
// (THelpWindow), so that it needs no web browser.  Help Topics shows its contents; the help
// key (F1, or what Help Topics is bound to) shows the page of the window or dialog that has
// the focus, in any window of the program, modal dialogs included.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

namespace corvella {

class TDatabaseListView;
class THelpWindow;

class HelpCommands : public QObject {
  Q_OBJECT
 public:
  explicit HelpCommands(TDatabaseListView& frame);

  void HelpTopicsClick();
  void HelpAboutExecute();

  // Shows the page for the window around focus (a control, or a window itself).
  void ShowHelpFor(QWidget* focus);
  // Shows a page of the guide ("filters.md#find"; "" for its contents).
  void ShowTopic(const QString& topic);
  // The help window once it has been shown (null before).
  THelpWindow* HelpWindow() const;

  // The names by which the guide's topics know the widgets from focus outwards: each one's
  // object name and its class names (without namespace), the control's own first.
  static QStringList WindowNames(const QWidget* focus);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A press of the help key, made in a widget.
  bool IsHelpKey(const QObject* receiver, const QEvent* event) const;
  // The help window for the window in front (a modal dialog, or else the frame); null, and
  // the person told, when the guide cannot be found.
  THelpWindow* FrontWindow();
  // Shows topic in window and brings it to the front with the keyboard in its page.
  static void Present(THelpWindow& window, const QString& topic);
  // The help window, made for the program's language, belonging to owner: a modal dialog
  // would otherwise block it.
  THelpWindow* WindowFor(QWidget* owner);
  // Makes owner the help window's parent, keeping where it is and whether it shows.
  void GiveWindowTo(QWidget* owner);
  // A modal dialog that owned the help window closed: its opener gets the window back.
  void OwnerHidden(QWidget* owner);

  TDatabaseListView& frame_;
  // The help window, held as the widget it is: while it is being destroyed it is no longer a
  // THelpWindow, and the events of its destruction still pass the filter.
  QPointer<QWidget> window_;
};

}  // namespace corvella

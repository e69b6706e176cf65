// F1 in a randomized session: pressed where the keyboard is, in the active list or record
// editor, it shows that window's page of the guide and changes nothing: the
// records, the grids and what the editors show and hold stay as the model has them, typing
// not yet stored included.  Escape closes the help window, and the keyboard is back in the
// control it was pressed in.
#include <QApplication>
#include <QTest>

#include "frame/HelpCommands.h"
#include "frame/TDatabaseListView.h"
#include "frame/session/SessionOperation.h"
#include "frame/session/UserSession.h"
#include "views/HelpBrowser.h"
#include "views/THelpWindow.h"

namespace corvella::test {
namespace {

// The page F1 shows in the active window.
std::string PageOfActiveWindow(const UserSession& session) {
  const int w = session.ActiveWindow();
  if (w < 0) return "getting-started.md#main-window";
  return session.EditorIsActive(w) ? "editor.md" : "list.md";
}

void Help(UserSession& session) {
  // Pressed where the keyboard is, as a person does; the events a desktop delivers between
  // two key presses are delivered.
  QWidget* keyboard = QApplication::focusWidget();
  QWidget* target = keyboard ? keyboard : &session.Frame();
  const std::string page = PageOfActiveWindow(session);
  QTest::keyClick(target, Qt::Key_F1);
  QApplication::processEvents();
  THelpWindow* window = session.Frame().findChild<HelpCommands*>()->HelpWindow();
  if (!window || !window->isVisible()) {
    session.Fail("F1 showed no help window");
    return;
  }
  if (window->CurrentTopic().toStdString() != page) {
    session.Fail("F1 showed " + window->CurrentTopic().toStdString() + " instead of " + page);
  }
  if (QApplication::focusWidget() != window->Page) session.Fail("the help page has no keyboard");
  QTest::keyClick(window, Qt::Key_Escape);
  QApplication::processEvents();
  if (window->isVisible()) session.Fail("Escape left the help window open");
  if (QApplication::focusWidget() != keyboard) session.Fail("the keyboard did not come back");
}

const RegisterSessionOperations kHelpOperations({
    {"Help", 1, [](const UserSession&) { return true; }, Help},
});

}  // namespace
}  // namespace corvella::test

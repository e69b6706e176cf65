#include "frame/FrameTitle.h"

#include <QEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "engine/CorvellaPDB.h"
#include "frame/TDatabaseListView.h"
#include "views/QtPath.h"
#include "views/QtText.h"
#include "views/TDBListView.h"
#include "views/TEditRecord.h"

namespace corvella {

FrameTitle::FrameTitle(TDatabaseListView& frame) : QObject(&frame), frame_(frame) {
  frame_.installEventFilter(this);
}

QString FrameTitle::For(const QString& databaseName) {
  if (databaseName.isEmpty()) return tr("Corvella Desktop");
  // Qt shows "[*][*]" as the text "[*]".
  QString name = databaseName;
  name.replace("[*]", "[*][*]");
  return tr("%1[*] \u2014 Corvella Desktop").arg(name);
}

void FrameTitle::Update() {
  const TDBListView* view = nullptr;
  if (QMdiSubWindow* window = frame_.MdiArea()->currentSubWindow()) {
    view = qobject_cast<TDBListView*>(window->widget());
    if (auto* editor = qobject_cast<TEditRecord*>(window->widget())) view = editor->Owner();
  }
  const CorvellaPDB* database = view ? view->Database.get() : nullptr;
  const bool shown = database && database->IsLoaded();
  QString name;
  if (shown) {
    name = QtText::ToQt(database->GetDatabaseName());
    // A database without a name is named by its file.
    if (name.trimmed().isEmpty()) name = QFileInfo(QtPath::ToQt(view->FileName)).fileName();
  }
  title_ = For(name);
  frame_.setWindowTitle(title_);
  frame_.setWindowModified(shown && database->IsModified());
}

bool FrameTitle::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &frame_ && event->type() == QEvent::WindowTitleChange && !restoring_ &&
      !title_.isEmpty() && frame_.windowTitle() != title_) {
    // Put back at once, inside the change Qt is making: Qt ignores the frame's title
    // changes while it sets its own, so the program's title stays.
    restoring_ = true;
    frame_.setWindowTitle(title_);
    restoring_ = false;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace corvella

/*
 * Routes the help key and the two Help menu items, with one help window shared by the whole
 * program. An event filter on the application catches the key at the widget where it was pressed,
 * turns that widget and its parents into names, and lets the window's guide pick the topic. Both
 * the key and the menu item obtain the window through FrontWindow, which makes it, replaces it or
 * hands it to a new owner before Present shows it.
 */
#include "frame/HelpCommands.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <algorithm>

#include "engine/TranslatableText.h"
#include "frame/FrameActions.h"
#include "frame/TDatabaseListView.h"
#include "frame/ThemeIcons.h"
#include "views/HelpBrowser.h"
#include "views/HelpGuide.h"
#include "views/ProgramTranslations.h"
#include "views/TAboutBox.h"
#include "views/THelpWindow.h"

#ifndef CORVELLA_VERSION
#define CORVELLA_VERSION "0"
#endif

namespace corvella {

// The frame owns this object as its QObject parent, and its actions must exist before this runs.
HelpCommands::HelpCommands(TDatabaseListView& frame) : QObject(&frame), frame_(frame) {
  connect(frame.Actions().HelpTopics, &QAction::triggered, this, &HelpCommands::HelpTopicsClick);
  connect(frame.Actions().HelpAbout, &QAction::triggered, this, &HelpCommands::HelpAboutExecute);
  // The help key reaches every window of the program, a modal dialog's too, where the
  // frame's own shortcuts do not.
  qApp->installEventFilter(this);
}

void HelpCommands::HelpTopicsClick() {
  ShowTopic({});
}

THelpWindow* HelpCommands::HelpWindow() const {
  return qobject_cast<THelpWindow*>(window_.data());
}

// The order runs from the most specific name to the most general. A QPushButton called FindButton
// gives FindButton, QPushButton, QAbstractButton, QWidget, QObject, and then the same for its
// parent. A null focus gives an empty list.
QStringList HelpCommands::WindowNames(const QWidget* focus) {
  QStringList names;
  for (const QWidget* widget = focus; widget; widget = widget->parentWidget()) {
    if (!widget->objectName().isEmpty()) names << widget->objectName();
    for (const QMetaObject* type = widget->metaObject(); type; type = type->superClass()) {
      names << QString::fromLatin1(type->className()).section("::", -1);
    }
  }
  return names;
}

void HelpCommands::ShowHelpFor(QWidget* focus) {
  // The window's guide knows the topics: the guide's files are read once, as it is made.
  if (THelpWindow* window = FrontWindow()) {
    Present(*window, window->Guide().Topic(WindowNames(focus)));
  }
}

void HelpCommands::ShowTopic(const QString& topic) {
  if (THelpWindow* window = FrontWindow()) Present(*window, topic);
}

THelpWindow* HelpCommands::FrontWindow() {
  QWidget* owner = QApplication::activeModalWidget();
  THelpWindow* window = WindowFor(owner ? owner : &frame_);
  if (!window) {
    frame_.Prompts().ShowMessage(CORVELLA_TEXT("Core", "The help page could not be found."),
                                 CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
  }
  return window;
}

// Raising and activating also serve a window that is already open behind others. The focus is set
// last, so that the keyboard goes to the page of the window just activated.
void HelpCommands::Present(THelpWindow& window, const QString& topic) {
  window.ShowTopic(topic);
  window.show();
  window.raise();
  window.activateWindow();
  window.Page->setFocus();
}

THelpWindow* HelpCommands::WindowFor(QWidget* owner) {
  const QString folder = HelpGuide::FindFolder();
  if (folder.isEmpty()) return nullptr;
  const QString language = HelpGuide::LanguageIn(folder, ProgramTranslations::Language());
  THelpWindow* window = HelpWindow();
  // A window keeps the guide it was made with, so a change of the program's language needs a new
  // window. Deleting it clears window_ by itself, since that is a QPointer.
  if (window && window->Guide().Language() != language) {
    delete window;  // in another language
    window = nullptr;
  }
  if (!window) {
    window = new THelpWindow(folder, language, owner);
    window_ = window;
  } else {
    GiveWindowTo(owner);
  }
  return window;
}

// Needs a help window to exist, which both callers check first. Position and visibility are read
// before setParent, because Qt hides a widget that gets a new parent.
void HelpCommands::GiveWindowTo(QWidget* owner) {
  if (window_->parentWidget() == owner) return;
  const QRect place = window_->geometry();
  const bool shown = window_->isVisible();
  window_->setParent(owner, Qt::Window);
  window_->setGeometry(place);
  if (shown) window_->show();
}

// Called for every top-level window that hides, so it first rules out those that do not own the
// help window. Left with the dialog, the help window would be destroyed together with it. With
// dialog B opened from dialog A, A gets the window while it is visible, otherwise the frame.
void HelpCommands::OwnerHidden(QWidget* owner) {
  if (!window_ || owner == &frame_ || window_->parentWidget() != owner) return;
  QWidget* opener = owner->parentWidget() ? owner->parentWidget()->window() : nullptr;
  GiveWindowTo(opener && opener->isVisible() ? opener : &frame_);
}

bool HelpCommands::IsHelpKey(const QObject* receiver, const QEvent* event) const {
  if (!receiver->isWidgetType()) return false;  // the window the widget gets it from
  // A control that records a key takes the help key as any other.
  for (const QObject* o = receiver; o; o = o->parent()) {
    if (qobject_cast<const QKeySequenceEdit*>(o)) return false;
  }
  // The cast holds because eventFilter asks only for ShortcutOverride and KeyPress events.
  const auto* key = static_cast<const QKeyEvent*>(event);
  if (key->isAutoRepeat()) return false;
  // Key and modifiers are compared together: with F1 bound, Shift+F1 does not match.
  const QKeySequence pressed(key->keyCombination());
  const QList<QKeySequence> keys = frame_.Actions().HelpTopics->shortcuts();
  return std::any_of(keys.begin(), keys.end(), [&](const QKeySequence& help) {
    return help.matches(pressed) == QKeySequence::ExactMatch;
  });
}

bool HelpCommands::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Hide:
      // The hide is only observed and still reaches its window. The help window's own hiding is
      // left out, as it changes no owner.
      if (watched != window_.data() && watched->isWidgetType() &&
          static_cast<QWidget*>(watched)->isWindow()) {
        OwnerHidden(static_cast<QWidget*>(watched));
      }
      break;
    case QEvent::ShortcutOverride:
      // Taken as a key press, not as the frame's shortcut: the press says where it was made.
      if (IsHelpKey(watched, event)) {
        event->accept();
        return true;
      }
      break;
    case QEvent::KeyPress:
      if (IsHelpKey(watched, event)) {
        ShowHelpFor(static_cast<QWidget*>(watched));
        return true;
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void HelpCommands::HelpAboutExecute() {
  TAboutBox box(CORVELLA_VERSION, ThemeIcons::Program(), &frame_);
  frame_.RunDialog(box);
}

}  // namespace corvella

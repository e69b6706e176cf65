/*
 * Binds key sequences to the frame's actions, with an action's object name as the link between the
 * action, the settings and the file. The constructor collects the listed actions, reads and tidies
 * the settings, builds the bindings and applies them. Register and the dialog change the bindings
 * later and go through Apply again, so the actions follow bindings_.
 */
#include "frame/ShortcutCommands.h"

#include <QAction>
#include <QKeySequence>
#include <algorithm>

#include "app/ShortcutFile.h"
#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "frame/FrameActions.h"
#include "frame/TDatabaseListView.h"
#include "views/QtText.h"
#include "views/TConfigureShortcuts.h"

namespace corvella {

namespace {

// The position of a command in ShortcutSchemes' list; the end for one it does not list.
std::size_t PlaceOf(const QString& name) {
  const auto& commands = ShortcutSchemes::Commands();
  const auto found = std::find_if(commands.begin(), commands.end(), [&](const auto& command) {
    return name == QString::fromStdString(command.name);
  });
  // An unlisted name gives the length of the list, so callers test for a place below
  // Commands().size(). The place also serves as the sort key.
  return static_cast<std::size_t>(found - commands.begin());
}

}  // namespace

ShortcutCommands::ShortcutCommands(TDatabaseListView& frame, std::filesystem::path file)
    : QObject(&frame),
      frame_(frame),
      file_(std::move(file)),
      bindings_({}, ShortcutScheme::Default) {
  for (QAction* action : frame.findChildren<QAction*>()) {
    if (PlaceOf(action->objectName()) < ShortcutSchemes::Commands().size()) {
      actions_.push_back(action);
    }
  }
  std::sort(actions_.begin(), actions_.end(), [](const QAction* a, const QAction* b) {
    return PlaceOf(a->objectName()) < PlaceOf(b->objectName());
  });
  ShortcutSettings settings;
  // With no file, or one that cannot be read, settings stays empty and the bindings are built from
  // that.
  if (!file_.empty()) {
    if (auto read = ShortcutFile::Read(file_)) settings = Tidied(*read);
  }
  bindings_ = ShortcutBindings::FromSettings(Names(), settings);
  Apply();
  connect(frame.Actions().FileConfigureShortcuts, &QAction::triggered, this,
          &ShortcutCommands::FileConfigureShortcutsExecute);
}

std::vector<std::string> ShortcutCommands::Names() const {
  std::vector<std::string> names;
  for (const QAction* action : actions_) names.push_back(action->objectName().toStdString());
  return names;
}

// Parses each key and writes it back in Qt's portable spelling, so that equal keys compare equal
// as text. A command whose keys are all dropped stays in the list with no keys.
ShortcutSettings ShortcutCommands::Tidied(ShortcutSettings settings) {
  for (auto& [command, keys] : settings.changed) {
    std::vector<std::string> known;
    for (const std::string& key : keys) {
      const QKeySequence sequence =
          QKeySequence::fromString(QString::fromStdString(key), QKeySequence::PortableText);
      bool unknown = sequence.isEmpty();
      // A sequence can hold several chords; one unknown chord is enough to drop the whole
      // sequence.
      for (int i = 0; i < sequence.count(); ++i) {
        unknown = unknown || sequence[i].key() == Qt::Key_unknown;
      }
      if (!unknown) known.push_back(sequence.toString(QKeySequence::PortableText).toStdString());
    }
    keys = known;
  }
  return settings;
}

void ShortcutCommands::Apply() {
  for (QAction* action : actions_) {
    QList<QKeySequence> keys;
    for (const std::string& key : bindings_.KeysOf(action->objectName().toStdString())) {
      keys.push_back(
          QKeySequence::fromString(QString::fromStdString(key), QKeySequence::PortableText));
    }
    // setShortcuts replaces the whole list, so a command left without keys loses the ones it had.
    action->setShortcuts(keys);
  }
}

void ShortcutCommands::Register(QAction* action) {
  if (!action || PlaceOf(action->objectName()) >= ShortcutSchemes::Commands().size()) return;
  // A second registration of the same action is ignored; it would otherwise appear twice in Names
  // and in the dialog.
  if (std::find(actions_.begin(), actions_.end(), action) != actions_.end()) return;
  actions_.push_back(action);
  std::sort(actions_.begin(), actions_.end(), [](const QAction* a, const QAction* b) {
    return PlaceOf(a->objectName()) < PlaceOf(b->objectName());
  });
  // When destroyed is sent, the QAction part of the object is already gone. The pointer is
  // therefore only compared here, not used to read the name.
  connect(action, &QObject::destroyed, this, [this, action] {
    actions_.erase(std::remove(actions_.begin(), actions_.end(), action), actions_.end());
  });
  // What the person chose for it before it came is kept in the settings.
  bindings_ = ShortcutBindings::FromSettings(Names(), bindings_.ToSettings());
  Apply();
}

QString ShortcutCommands::CaptionOf(const QAction& action) {
  const QString name = action.objectName();
  // "ReopenFile" has 10 letters, so "ReopenFile3" gives the number "3".
  if (name.startsWith("ReopenFile")) return tr("Reopen File %1").arg(name.mid(10));
  if (name.startsWith("PlugIn") && name.endsWith("Run")) {
    // The 9 letters taken off are "PlugIn" and "Run": "PlugIn12Run" has 11, so 2 are read from
    // position 6, giving "12".
    const QString number = name.mid(6, name.size() - 9);
    // An unused plug-in's item shows "...".
    QString plugIn = action.text().remove('&').trimmed();
    while (plugIn.endsWith('.')) plugIn.chop(1);
    return plugIn.isEmpty() ? tr("Plug-In %1").arg(number)
                            : tr("Plug-In %1: %2").arg(number, plugIn);
  }
  QString caption = action.text();
  // The doubled "&" is parked as a private-use character while the single ones are removed: "Save
  // && &Close..." becomes "Save & Close".
  caption.replace("&&", QString(QChar(0xE000)));  // a literal "&" stays
  caption.remove('&');
  caption.replace(QChar(0xE000), '&');
  for (const QString& dots : {QString("..."), QString(QChar(0x2026))}) {
    if (caption.endsWith(dots)) caption.chop(dots.size());
  }
  return caption.trimmed();
}

void ShortcutCommands::FileConfigureShortcutsExecute() {
  std::vector<TConfigureShortcuts::Command> commands;
  for (const QAction* action : actions_) {
    commands.push_back({action->objectName().toStdString(), CaptionOf(*action)});
  }
  TConfigureShortcuts dialog(commands, bindings_, frame_.Prompts(), &frame_);
  if (frame_.RunDialog(dialog) != QDialog::Accepted) return;
  // The new keys are applied before the file is written, so a failed write still leaves them
  // working in this run.
  bindings_ = dialog.Bindings();
  Apply();
  if (file_.empty()) return;
  if (!ShortcutFile::Write(bindings_.ToSettings(), file_)) {
    frame_.Prompts().ShowMessage(
        TextPattern::Fill(CORVELLA_TEXT("Core",
                                        "The keys could not be saved in %1.  They hold until "
                                        "the program ends."),
                          {TextPattern::Path(file_.string())}),
        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
  }
}

}  // namespace corvella

/*
 * Edits a private set of key bindings through a list of commands and two key boxes. bindings_ is
 * the only truth; the rows and the boxes are views of it. Choosing a row loads the boxes, and a
 * finished box goes through TakeKeys, which offers the keys to bindings_. A change of keys, a
 * refusal, a new scheme and a reset all end in ShowKeys, which rewrites the rows, reloads the
 * boxes and applies the search again. OK takes the boxes once more before it accepts.
 */
#include "views/TConfigureShortcuts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "engine/UserPrompts.h"
#include "views/OkCancelRow.h"
#include "views/QtText.h"
#include "views/ShortcutKeyEdit.h"

namespace corvella {

namespace {

// Each row keeps its command's internal name under this role, so lookups do not depend on the
// translated caption in the same column.
constexpr int kNameRole = Qt::UserRole;

// Turns a stored key into the text a person reads, in the platform's own notation and language.
// The result is for display and searching; it must not go back into bindings_.
QString Shown(const std::string& key) {
  return QKeySequence::fromString(QString::fromStdString(key), QKeySequence::PortableText)
      .toString(QKeySequence::NativeText);
}

// Portable text does not change with the language, so TakeKeys can compare it directly with the
// strings in bindings_.
std::string Stored(const QKeySequence& key) {
  return key.toString(QKeySequence::PortableText).toStdString();
}

// The command a row of the list stands for.
std::string CommandOf(const QTreeWidgetItem& row) {
  return row.data(TConfigureShortcuts::CommandColumn, kNameRole).toString().toStdString();
}

// An index past the end gives an empty sequence, which empties the box: with the one key "Ctrl+K",
// index 0 gives that key and index 1 gives nothing.
QKeySequence Sequence(const ShortcutBindings::Keys& keys, std::size_t index) {
  if (index >= keys.size()) return {};
  return QKeySequence::fromString(QString::fromStdString(keys[index]), QKeySequence::PortableText);
}

}  // namespace

// The prompts are held by reference and must outlive the dialog; the commands and bindings are its
// own.
TConfigureShortcuts::TConfigureShortcuts(std::vector<Command> commands, ShortcutBindings bindings,
                                         UserPrompts& prompts, QWidget* parent)
    : QDialog(parent),
      commands_(std::move(commands)),
      bindings_(std::move(bindings)),
      prompts_(prompts) {
  setObjectName("TConfigureShortcuts");
  setWindowTitle(tr("Configure Shortcuts"));

  Scheme = new QComboBox(this);
  Scheme->setObjectName("Scheme");
  Scheme->addItem(tr("Default"), static_cast<int>(ShortcutScheme::Default));
  Scheme->addItem(tr("Desktop standard"), static_cast<int>(ShortcutScheme::DesktopStandard));
  Scheme->setCurrentIndex(Scheme->findData(static_cast<int>(bindings_.Scheme())));
  auto* schemeLabel = new QLabel(tr("Sc&heme:"), this);
  schemeLabel->setBuddy(Scheme);
  ResetButton = new QPushButton(tr("&Reset to Defaults"), this);
  ResetButton->setObjectName("ResetButton");
  ResetButton->setToolTip(tr("Give every command the key of the scheme chosen"));

  Search = new QLineEdit(this);
  Search->setObjectName("Search");
  Search->setClearButtonEnabled(true);
  Search->setPlaceholderText(tr("A command or a key"));
  auto* searchLabel = new QLabel(tr("&Search:"), this);
  searchLabel->setBuddy(Search);

  Commands = new QTreeWidget(this);
  Commands->setObjectName("Commands");
  Commands->setRootIsDecorated(false);
  Commands->setUniformRowHeights(true);
  Commands->setAllColumnsShowFocus(true);
  Commands->setHeaderLabels({tr("Command"), tr("Key"), tr("Alternate key")});
  Commands->header()->setStretchLastSection(false);
  Commands->header()->setSectionResizeMode(CommandColumn, QHeaderView::Stretch);
  Commands->header()->setSectionResizeMode(KeyColumn, QHeaderView::ResizeToContents);
  Commands->header()->setSectionResizeMode(AlternateColumn, QHeaderView::ResizeToContents);
  auto* commandsLabel = new QLabel(tr("Co&mmands:"), this);
  commandsLabel->setBuddy(Commands);
  // Rows follow the order of commands_ and belong to the tree; their key columns stay blank until
  // ShowKeys fills them.
  for (const Command& command : commands_) {
    auto* row = new QTreeWidgetItem(Commands, {command.caption});
    row->setData(CommandColumn, kNameRole, QString::fromStdString(command.name));
  }

  Key = new ShortcutKeyEdit(this);
  Key->setObjectName("Key");
  auto* keyLabel = new QLabel(tr("&Key:"), this);
  keyLabel->setBuddy(Key);
  // Takes the translated label text, so the name read aloud matches the one on screen: "&Key:"
  // becomes "Key".
  Key->NameAfter(keyLabel->text());
  AlternateKey = new ShortcutKeyEdit(this);
  AlternateKey->setObjectName("AlternateKey");
  auto* alternateLabel = new QLabel(tr("Alternate ke&y:"), this);
  alternateLabel->setBuddy(AlternateKey);
  AlternateKey->NameAfter(alternateLabel->text());
  auto* hint = new QLabel(
      tr("Press the new key in a box; Backspace there removes the key, Tab moves on."), this);
  hint->setWordWrap(true);

  const OkCancelRow buttons = OkCancelRow::Make(*this);
  OK = buttons.ok;
  Cancel = buttons.cancel;

  auto* top = new QHBoxLayout;
  top->addWidget(schemeLabel);
  top->addWidget(Scheme, 1);
  top->addWidget(ResetButton);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(searchLabel);
  searchRow->addWidget(Search, 1);
  auto* keys = new QGridLayout;
  keys->addWidget(keyLabel, 0, 0);
  keys->addWidget(Key, 0, 1);
  keys->addWidget(alternateLabel, 1, 0);
  keys->addWidget(AlternateKey, 1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(searchRow);
  layout->addWidget(commandsLabel);
  layout->addWidget(Commands, 1);
  layout->addLayout(keys);
  layout->addWidget(hint);
  layout->addLayout(buttons.layout);
  resize(620, 560);

  // activated is sent only when a person picks an entry. currentIndexChanged would also answer a
  // change made by code and reset the keys.
  connect(Scheme, &QComboBox::activated, this, &TConfigureShortcuts::SchemeChosen);
  connect(ResetButton, &QPushButton::clicked, this, &TConfigureShortcuts::ResetClick);
  connect(Search, &QLineEdit::textChanged, this, &TConfigureShortcuts::Filter);
  connect(Commands, &QTreeWidget::currentItemChanged, this, &TConfigureShortcuts::CommandChosen);
  for (ShortcutKeyEdit* edit : {Key, AlternateKey}) {
    // The result can be dropped here: after a refusal TakeKeys has already shown the reason and
    // restored the boxes.
    connect(edit, &QKeySequenceEdit::editingFinished, this, [this] { TakeKeys(); });
  }
  connect(OK, &QPushButton::clicked, this, &TConfigureShortcuts::OKClick);

  // Comes after the connections, because Filter makes the first row current and the boxes are
  // filled by the signal that follows.
  ShowKeys();
  if (Commands->topLevelItemCount() > 0) Commands->setCurrentItem(Commands->topLevelItem(0));
  // Starts the keyboard in the list, where the arrow keys choose a command at once.
  Commands->setFocus();
}

TConfigureShortcuts::~TConfigureShortcuts() {
  // The boxes are children, destroyed by the QWidget base after bindings_ and the other members
  // are gone; a late editingFinished would run TakeKeys on them.
  for (ShortcutKeyEdit* edit : {Key, AlternateKey}) edit->disconnect(this);
}

QTreeWidgetItem* TConfigureShortcuts::RowOf(const std::string& command) const {
  const QString name = QString::fromStdString(command);
  for (int i = 0; i < Commands->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = Commands->topLevelItem(i);
    if (row->data(CommandColumn, kNameRole).toString() == name) return row;
  }
  return nullptr;
}

// Empty when no row is current, as when the search matches nothing; callers read that as no
// command chosen.
std::string TConfigureShortcuts::ChosenCommand() const {
  const QTreeWidgetItem* row = Commands->currentItem();
  return row ? CommandOf(*row) : std::string();
}

// Falls back to the internal name, so that a refusal can still name a holder that is not in the
// list.
QString TConfigureShortcuts::CaptionOf(const std::string& command) const {
  for (const Command& entry : commands_) {
    if (entry.name == command) return entry.caption;
  }
  return QString::fromStdString(command);
}

// The row texts must be written before Filter runs, since it searches them. With "Ctrl+K" in the
// search, giving the only matching command another key hides its row and leaves no command chosen.
void TConfigureShortcuts::ShowKeys() {
  for (int i = 0; i < Commands->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = Commands->topLevelItem(i);
    const ShortcutBindings::Keys& keys = bindings_.KeysOf(CommandOf(*row));
    row->setText(KeyColumn, keys.empty() ? QString() : Shown(keys[0]));
    row->setText(AlternateColumn, keys.size() < 2 ? QString() : Shown(keys[1]));
  }
  CommandChosen();
  Filter(Search->text());
}

// Runs on a change of row and again from ShowKeys, where it overwrites whatever a box held with
// the command's real keys. setKeySequence does not send editingFinished, so loading the boxes does
// not call TakeKeys.
void TConfigureShortcuts::CommandChosen() {
  const bool chosen = !ChosenCommand().empty();
  Key->setEnabled(chosen);
  AlternateKey->setEnabled(chosen);
  const ShortcutBindings::Keys& keys = bindings_.KeysOf(ChosenCommand());
  Key->setKeySequence(Sequence(keys, 0));
  AlternateKey->setKeySequence(Sequence(keys, 1));
}

// True also when there is nothing to store, so that OK can close the dialog with no command chosen
// or no key changed. Two empty boxes give an empty list, which asks for the command to have no
// key.
bool TConfigureShortcuts::TakeKeys() {
  const std::string command = ChosenCommand();
  if (command.empty()) return true;
  // A key in the second box alone becomes the command's key.
  ShortcutBindings::Keys keys;
  // Empty boxes are skipped, so the list has no gaps: an empty first box and "Ctrl+K" in the
  // second give one entry, which ShowKeys then moves to the first box.
  for (const QKeySequence& sequence : {Key->keySequence(), AlternateKey->keySequence()}) {
    if (!sequence.isEmpty()) keys.push_back(Stored(sequence));
  }
  // A box can finish without a change, for instance just before OK asks again; this leaves the
  // rows and the selection alone.
  if (keys == bindings_.KeysOf(command)) return true;
  if (const auto refusal = bindings_.Set(command, keys)) {
    ShowRefusal(*refusal);
    ShowKeys();
    return false;
  }
  ShowKeys();
  return true;
}

void TConfigureShortcuts::ShowRefusal(const ShortcutBindings::Refusal& refusal) {
  // Both parts are shown in the person's language already.
  const TextPattern key = TextPattern::Stored(QtText::FromQt(Shown(refusal.key)));
  // Stays null when the key breaks no rule of its own, which means that another command holds it;
  // the message below then names that command. A new rule without a case here would get that
  // message too.
  const char* rule = nullptr;
  switch (refusal.rule) {
    case ShortcutKeys::Refusal::None:
      break;
    case ShortcutKeys::Refusal::WindowKey:
      rule = CORVELLA_TEXT("Core",
                           "The key %1 is needed by the windows themselves (to move, choose, "
                           "confirm or cancel) and cannot be a command's key.");
      break;
    case ShortcutKeys::Refusal::TypingKey:
      rule = CORVELLA_TEXT("Core",
                           "The key %1 types a character and cannot be a command's key.  Press "
                           "it together with Ctrl or Alt.");
      break;
    case ShortcutKeys::Refusal::MenuLetter:
      rule = CORVELLA_TEXT("Core",
                           "The key %1 chooses a menu or a button by its underlined letter and "
                           "cannot be a command's key.");
      break;
  }
  const TextPattern message =
      rule ? TextPattern::Fill(rule, {key})
           : TextPattern::Fill(
                 CORVELLA_TEXT("Core",
                               "The key %1 is already the key of \"%2\".  Choose another key, "
                               "or first give \"%2\" another one."),
                 {key, TextPattern::Stored(QtText::FromQt(CaptionOf(refusal.holder)))});
  prompts_.ShowMessage(message, CORVELLA_TEXT("Core", "Configure Shortcuts"), MessageIcon::Warning);
}

// The scheme comes from the entry's data, not its position, so the entries can be reordered
// freely. Keys changed by hand earlier in the dialog are replaced without a question.
void TConfigureShortcuts::SchemeChosen(int index) {
  bindings_.Reset(static_cast<ShortcutScheme>(Scheme->itemData(index).toInt()));
  ShowKeys();
}

void TConfigureShortcuts::ResetClick() {
  bindings_.Reset(bindings_.Scheme());
  ShowKeys();
}

// Matches part of a caption or of either key as shown, ignoring case and outer spaces: " ctrl+s "
// finds "Ctrl+S" and also "Ctrl+Shift+S". Rows are hidden, not removed, so RowOf and ShowKeys
// still reach them.
void TConfigureShortcuts::Filter(const QString& text) {
  const QString wanted = text.trimmed();
  QTreeWidgetItem* firstShown = nullptr;
  for (int i = 0; i < Commands->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = Commands->topLevelItem(i);
    bool match = wanted.isEmpty();
    for (int column : {CommandColumn, KeyColumn, AlternateColumn}) {
      match = match || row->text(column).contains(wanted, Qt::CaseInsensitive);
    }
    row->setHidden(!match);
    if (match && !firstShown) firstShown = row;
  }
  // The boxes below always belong to a row that is shown.
  QTreeWidgetItem* current = Commands->currentItem();
  // A current row that still matches keeps the selection while the person types; otherwise the
  // first match takes it, or none if nothing matches.
  if (!current || current->isHidden()) Commands->setCurrentItem(firstShown);
  // Called directly because no signal comes when there was no current row before either; the boxes
  // must be emptied and disabled in both cases.
  if (!firstShown) CommandChosen();
}

// After a refusal the dialog stays open, with the boxes back on the command's keys.
void TConfigureShortcuts::OKClick() {
  // A key just pressed counts, even before its box has finished taking it.
  if (TakeKeys()) accept();
}

}  // namespace corvella

/*
 * Edits the access levels and the password of a MasterRecord through one list per operation and
 * two password boxes. LoadSecurity fills the controls, OKClick lets the dialog close as accepted
 * only when the two boxes agree, and StoreSecurity writes the controls back. Nothing reaches the
 * record before StoreSecurity, so a caller that skips it after a cancel leaves the settings as
 * they were. One index ties everything together: the AccessAction value is also the row in kRows,
 * in the grid and in lists_.
 */
#include "views/TSecurityForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/AccessLevels.h"
#include "engine/MasterRecord.h"
#include "engine/UserPrompts.h"
#include "views/OkCancelRow.h"
#include "views/QtText.h"

namespace corvella {

namespace {

// One row of the form: the object name of its list, which is not translated, and its caption. The
// caption is only marked for translation here; the constructor translates it with tr when the form
// is made.
struct ActionRow {
  const char* name;
  const char* label;
};

// In AccessAction order.
const ActionRow kRows[TSecurityForm::kActions] = {
    {"OpenDatabase", QT_TRANSLATE_NOOP("corvella::TSecurityForm", "O&pen Database")},
    {"AddRecords", QT_TRANSLATE_NOOP("corvella::TSecurityForm", "A&dd Records")},
    {"EditRecords", QT_TRANSLATE_NOOP("corvella::TSecurityForm", "&Edit Records")},
    {"DeleteRecords", QT_TRANSLATE_NOOP("corvella::TSecurityForm", "De&lete Records")},
    {"DBProperties", QT_TRANSLATE_NOOP("corvella::TSecurityForm", "DB P&roperties")},
    {"DeleteDatabase", QT_TRANSLATE_NOOP("corvella::TSecurityForm", "Delete Data&base")},
    {"EditPopups", QT_TRANSLATE_NOOP("corvella::TSecurityForm", "Edit Pop&ups")},
    {"BeamDatabase", QT_TRANSLATE_NOOP("corvella::TSecurityForm", "Bea&m Database")},
};

}  // namespace

TSecurityForm::TSecurityForm(UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
  setObjectName("TSecurityForm");
  setWindowTitle(tr("Security Access"));
  auto* grid = new QGridLayout;
  for (int action = 0; action < kActions; ++action) {
    auto* list = new QComboBox(this);
    list->setObjectName(kRows[action].name);
    // The order of the entries is part of the stored data, because LoadSecurity and StoreSecurity
    // use the position as the level: 0 is full access, 1 password required, 2 no access. A new
    // entry may only go at the end.
    list->addItems({tr("Full Access"), tr("Password Required"), tr("No Access")});
    const auto kind = static_cast<AccessAction>(action);
    // Added as the fourth entry, which makes it level 3 for this operation.
    if (kind == AccessAction::EditRecords) list->addItem(tr("View Records Only"));
    // A stored level 3 for opening means "no access" too; it is shown as it is stored.
    if (kind == AccessAction::OpenDatabase) list->addItem("");
    auto* label = new QLabel(tr(kRows[action].label), this);
    label->setBuddy(list);
    grid->addWidget(label, action, 0);
    grid->addWidget(list, action, 1);
    lists_[action] = list;
  }
  Password = new QLineEdit(this);
  Password->setObjectName("Password");
  Password->setEchoMode(QLineEdit::Password);
  Password->setMaxLength(19);
  auto* passwordLabel = new QLabel(tr("Pa&ssword"), this);
  passwordLabel->setBuddy(Password);
  grid->addWidget(passwordLabel, kActions, 0);
  grid->addWidget(Password, kActions, 1);
  ConfirmPassword = new QLineEdit(this);
  ConfirmPassword->setObjectName("ConfirmPassword");
  ConfirmPassword->setEchoMode(QLineEdit::Password);
  // The same limit as the first box, so that an overlong text pasted into both is cut alike and
  // still matches.
  ConfirmPassword->setMaxLength(19);
  auto* confirmLabel = new QLabel(tr("Con&firm Password"), this);
  confirmLabel->setBuddy(ConfirmPassword);
  grid->addWidget(confirmLabel, kActions + 1, 0);
  grid->addWidget(ConfirmPassword, kActions + 1, 1);
  grid->setColumnStretch(1, 1);
  OkCancelRow buttons = OkCancelRow::Make(*this, {tr("&OK"), "OK", tr("C&ancel"), "Cancel"});
  OK = buttons.ok;
  Cancel = buttons.cancel;
  connect(OK, &QPushButton::clicked, this, &TSecurityForm::OKClick);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons.layout);
}

void TSecurityForm::LoadSecurity(const MasterRecord& settings) {
  for (int action = 0; action < kActions; ++action) {
    // Level 3 stored for AddRecords meets a list of three entries, so the index becomes -1; for
    // EditRecords the list has four entries and entry 3 is selected.
    const int level =
        static_cast<int>(AccessLevelOf(settings.accessLevels, static_cast<AccessAction>(action)));
    // A level the list does not offer (3 from a handheld) shows no entry and is kept.
    lists_[action]->setCurrentIndex(level < lists_[action]->count() ? level : -1);
  }
  // The stored password stands in both boxes: only a new one needs typing twice.
  Password->setText(QtText::ToQt(settings.Password()));
  // With both boxes equal from the start, OKClick passes when only the levels were changed.
  ConfirmPassword->setText(Password->text());
}

void TSecurityForm::OKClick() {
  if (Password->text() != ConfirmPassword->text()) {
    prompts_.ShowMessage(kMismatchMessage, CORVELLA_TEXT("Core", "Security Access"),
                         MessageIcon::Warning);
    // Only the second box is emptied. The first keeps its text, selected, so that typing replaces
    // it at once.
    ConfirmPassword->clear();
    Password->setFocus();
    Password->selectAll();
    return;
  }
  accept();
}

void TSecurityForm::StoreSecurity(MasterRecord& settings) const {
  // Only the first box is read, so this relies on OKClick having found both boxes equal.
  settings.SetPassword(QtText::FromQt(Password->text()));
  for (int action = 0; action < kActions; ++action) {
    const int level = lists_[action]->currentIndex();
    // No entry selected means that LoadSecurity met a level the list does not offer and the user
    // chose nothing else. Skipping the row keeps that level instead of casting -1 to an
    // AccessLevel.
    if (level < 0) continue;
    settings.accessLevels = WithAccessLevel(
        settings.accessLevels, static_cast<AccessAction>(action), static_cast<AccessLevel>(level));
  }
}

}  // namespace corvella

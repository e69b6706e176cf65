/*
 * Edits a copy of a database's settings in a dialog and leaves it to the opener to take the
 * result. LoadProperties must come first: it fills WorkingCopy and the controls and remembers the
 * database that field edits need. The author, security and field order dialogs run through
 * runDialog and write to WorkingCopy only when accepted, while the name and the two check boxes
 * are read back in OKClick. Editing a field goes further, because ApplyField can reach the
 * database itself; FieldsChanged records that, and Cancel disappears.
 */
#include "views/TDBProperties.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/CorvellaPDB.h"
#include "engine/TranslatableText.h"
#include "engine/UserPrompts.h"
#include "views/CoreText.h"
#include "views/OkCancelRow.h"
#include "views/QtText.h"
#include "views/TAuthorForm.h"
#include "views/TEditFieldForm.h"
#include "views/TEditFieldOrderForm.h"
#include "views/TSecurityForm.h"

namespace corvella {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption,
                    const QString& hint) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setToolTip(hint);
  return button;
}

}  // namespace

TDBProperties::TDBProperties(UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
  setObjectName("TDBProperties");
  setWindowTitle(tr("Edit Database Properties"));
  // A default runner, so that the sub-dialogs work even if the opener sets none.
  runDialog = [](QDialog& dialog) { return dialog.exec(); };

  DatabaseName = new QLineEdit(this);
  DatabaseName->setObjectName("DatabaseName");
  // The limit also cuts a longer name that LoadProperties puts in, not just typing.
  DatabaseName->setMaxLength(kMaxName);
  DatabaseName->setToolTip(tr("Select the name for your database."));
  auto* handheld = new QGroupBox(
      tr("These settings apply only to databases residing on a Palm organizer"), this);
  handheld->setObjectName("HandheldSettings");
  GlobalFind = new QCheckBox(tr("Allow &Global Find on Database"), handheld);
  GlobalFind->setObjectName("GlobalFind");
  GlobalFind->setToolTip(
      tr("If checked, this database will be search during a global find on the Palm organizer"));
  BackupDatabase = new QCheckBox(tr("&Backup Database each Hotsync"), handheld);
  BackupDatabase->setObjectName("BackupDatabase");
  BackupDatabase->setToolTip(
      tr("Select whether this database is backed up each time this user Hotsyncs."));
  auto* handheldLayout = new QVBoxLayout(handheld);
  handheldLayout->addWidget(GlobalFind);
  handheldLayout->addWidget(BackupDatabase);
  Security = Button(this, "Security", tr("&Security Settings"),
                    tr("Press here to adjust the security settings on this database."));
  Author = Button(this, "Author", tr("Author and &Comments"),
                  tr("Press here to set the author's name and description for this database."));
  EditFieldsList = new QListWidget(this);
  EditFieldsList->setObjectName("EditFieldsList");
  EditFieldsList->setToolTip(tr("Select a field to edit."));
  EditFieldOrderButton = Button(this, "EditFieldOrderButton", tr("&Edit Field Order"),
                                tr("Edit the order fields are shown and calculated by."));
  OkCancelRow buttons = OkCancelRow::Make(*this, {tr("&OK"), "OK", tr("C&ancel"), "Cancel"});
  OK = buttons.ok;
  OK->setToolTip(tr("Press OK to save your changes."));
  Cancel = buttons.cancel;
  Cancel->setToolTip(tr("Cancel the changes you've made here."));
  // Drops whatever connections the button row made from Cancel to this dialog, so that a click
  // runs CancelClick alone. It has to come before the connections below, or it would cut that one
  // too.
  disconnect(Cancel, nullptr, this, nullptr);

  connect(OK, &QPushButton::clicked, this, &TDBProperties::OKClick);
  connect(Cancel, &QPushButton::clicked, this, &TDBProperties::CancelClick);
  connect(Security, &QPushButton::clicked, this, &TDBProperties::SecurityClick);
  connect(Author, &QPushButton::clicked, this, &TDBProperties::AuthorClick);
  connect(EditFieldOrderButton, &QPushButton::clicked, this,
          &TDBProperties::EditFieldOrderButtonClick);
  // A click, or Enter on the entry chosen with the keys (eventFilter), opens the field.
  EditFieldsList->installEventFilter(this);
  // The row serves as the slot number, because FillFieldsList adds one entry for each field in
  // slot order.
  connect(EditFieldsList, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { EditFieldsListClick(EditFieldsList->row(item)); });

  auto* nameLabel = new QLabel(tr("Database &Name:"), this);
  nameLabel->setBuddy(DatabaseName);
  auto* fieldsLabel = new QLabel(tr("Edit &Fields:"), this);
  fieldsLabel->setBuddy(EditFieldsList);
  auto* settingsButtons = new QHBoxLayout;
  settingsButtons->addWidget(Security);
  settingsButtons->addWidget(Author);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(nameLabel);
  layout->addWidget(DatabaseName);
  layout->addWidget(handheld);
  layout->addLayout(settingsButtons);
  layout->addWidget(fieldsLabel);
  layout->addWidget(EditFieldsList, 1);
  layout->addWidget(EditFieldOrderButton);
  layout->addLayout(buttons.layout);
}

// Returning true ends the key press here. With no entry chosen currentRow is -1, which
// EditFieldsListClick ignores, so Enter then does nothing rather than close the dialog.
bool TDBProperties::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EditFieldsList && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter opens the field instead of reaching OK, the dialog's default button.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      EditFieldsListClick(EditFieldsList->currentRow());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TDBProperties::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  DatabaseName->setFocus();
}

// Starts a fresh edit. Only the address of the database is kept, so it must outlive the dialog's
// use, while the settings are copied. FieldsChanged and the Cancel button are set back because an
// earlier edit may have changed both.
void TDBProperties::LoadProperties(const MasterRecord& settings, const std::string& name,
                                   CorvellaPDB& database) {
  database_ = &database;
  FieldsChanged = false;
  Cancel->setVisible(true);
  WorkingCopy = settings;
  DatabaseNameText = name;
  DatabaseName->setText(QtText::ToQt(name));
  GlobalFind->setChecked(WorkingCopy.globalFind != 0);
  BackupDatabase->setChecked(WorkingCopy.backup != 0);
  FillFieldsList();
}

void TDBProperties::FillFieldsList() {
  // Clearing the list loses the selection, so the row is remembered first: after editing row 4,
  // row 4 is selected again. On the first fill there is no row (-1) and the first entry is taken.
  const int current = EditFieldsList->currentRow();
  EditFieldsList->clear();
  for (const FieldDefinition& field : WorkingCopy.fields) {
    auto* item = new QListWidgetItem(QtText::ToQt(field.Name()), EditFieldsList);
    // A screen reader says what a blank line is: a field without a name, and its type.
    if (field.Name().empty()) {
      // The new entry is already in the list, so count() is its number starting from 1: the third
      // field is read out as field 3.
      item->setData(Qt::AccessibleTextRole,
                    tr("Field %1, no name, %2")
                        .arg(EditFieldsList->count())
                        .arg(CoreText::Translate(FieldTypeName(field.type))));
    }
  }
  EditFieldsList->setCurrentRow(current >= 0 ? current : 0);
}

// An empty name is refused and the dialog stays open. The checks come before any assignment, so
// DatabaseNameText and the two flags keep their loaded values until the name is accepted.
void TDBProperties::OKClick() {
  if (DatabaseName->text().isEmpty()) {
    prompts_.ShowMessage(
        CORVELLA_TEXT("Core", "You must first define a database name for this database"),
        CORVELLA_TEXT("Core", "Error"), MessageIcon::Warning);
    return;
  }
  DatabaseNameText = QtText::FromQt(DatabaseName->text());
  WorkingCopy.globalFind = GlobalFind->isChecked() ? 1 : 0;
  WorkingCopy.backup = BackupDatabase->isChecked() ? 1 : 0;
  done(QDialog::Accepted);
}

// Undoes nothing: WorkingCopy keeps what accepted sub-dialogs wrote to it until the next
// LoadProperties. The opener has to go by the result, and by FieldsChanged for field edits.
void TDBProperties::CancelClick() {
  done(QDialog::Rejected);
}

void TDBProperties::AuthorClick() {
  TAuthorForm form(this);
  form.Load(WorkingCopy.Author(), WorkingCopy.Comments());
  if (runDialog(form) != QDialog::Accepted) return;
  WorkingCopy.SetAuthor(form.AuthorText());
  WorkingCopy.SetComments(form.CommentsText());
}

void TDBProperties::SecurityClick() {
  TSecurityForm form(prompts_, this);
  form.LoadSecurity(WorkingCopy);
  if (runDialog(form) != QDialog::Accepted) return;
  form.StoreSecurity(WorkingCopy);
}

// The fields list goes by slot and not by this order, so it needs no refilling afterwards.
void TDBProperties::EditFieldOrderButtonClick() {
  TEditFieldOrderForm form(this);
  form.LoadOrder(WorkingCopy);
  if (runDialog(form) != QDialog::Accepted) return;
  form.StoreOrder(WorkingCopy);
}

// Does nothing before LoadProperties has supplied a database, or for a row that is no slot, such
// as -1 for no selection.
void TDBProperties::EditFieldsListClick(int slot) {
  if (!database_ || slot < 0 || slot >= kFieldSlots) return;
  TEditFieldForm form(prompts_, this);
  // Hands on the same runner, so that dialogs opened from the field form run the way this one's
  // do.
  form.runDialog = runDialog;
  form.LoadField(WorkingCopy, slot, *database_);
  form.ShowTypeControls();
  if (runDialog(form) == QDialog::Accepted) {
    // Accepting the form is not enough to count as a change: ApplyField may still report that
    // nothing changed or that the user backed out, and then Cancel stays available.
    const FieldApplied applied = form.ApplyField();
    // A field change is written at once: from then on there is nothing left to cancel.
    if (applied != FieldApplied::Unchanged && applied != FieldApplied::Cancelled) {
      FieldsChanged = true;
      Cancel->setVisible(false);
    }
  }
  // Refilled whatever the outcome, so that the list shows the names WorkingCopy now holds.
  FillFieldsList();
}

}  // namespace corvella

/*
 * Finds and replaces text in the database open in a TDBListView, from a window that stays open
 * beside the grid. The handlers turn the controls into a request and a list of records, leave
 * matching and storing to TextReplacement, and report through the grid, the status text, a label
 * and prompts. Between clicks the form remembers the last value found as a record key and a field
 * slot; Find Next goes on from there, and Replace changes that value only if it still matches.
 * Both replace handlers must pass MayReplace before they change a record.
 */
#include "views/TFindReplaceForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/ChangeStep.h"
#include "engine/CorvellaPDB.h"
#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "engine/UserPrompts.h"
#include "exchange/DatabaseSecurity.h"
#include "views/CoreText.h"
#include "views/ListViewHost.h"
#include "views/QtText.h"
#include "views/TDBListView.h"
#include "views/TEditRecord.h"

namespace corvella {

namespace {

// Refusals listed by name in the message; more are counted.
constexpr std::size_t kListedRefusals = 10;

// Only a count of exactly 1 takes the singular, so Replace All without a match reports "Replaced 0
// values".
TextPattern ReplacedCount(int count) {
  return TextPattern::Fill(count == 1 ? CORVELLA_TEXT("Core", "Replaced %1 value")
                                      : CORVELLA_TEXT("Core", "Replaced %1 values"),
                           {TextPattern::Number(count)});
}

}  // namespace

TFindReplaceForm::TFindReplaceForm(TDBListView& view, UserPrompts& prompts)
    : QDialog(&view), view_(view), prompts_(prompts) {
  setObjectName("TFindReplaceForm");
  setWindowTitle(tr("Find and Replace"));
  // The grid beside it shows what was found; the form stays open while the person looks.
  setModal(false);

  find_ = new QLineEdit(this);
  find_->setObjectName("FindText");
  replace_ = new QLineEdit(this);
  replace_->setObjectName("ReplaceText");
  field_ = new QComboBox(this);
  field_->setObjectName("ReplaceField");
  auto* findLabel = new QLabel(tr("Fin&d:"), this);
  findLabel->setBuddy(find_);
  auto* replaceLabel = new QLabel(tr("Re&place with:"), this);
  replaceLabel->setBuddy(replace_);
  auto* fieldLabel = new QLabel(tr("In &field:"), this);
  fieldLabel->setBuddy(field_);
  matchCase_ = new QCheckBox(tr("Match &case"), this);
  matchCase_->setObjectName("MatchCase");
  wholeValue_ = new QCheckBox(tr("&Whole value only"), this);
  wholeValue_->setObjectName("WholeValue");
  shown_ = new QRadioButton(tr("Records &shown"), this);
  shown_->setObjectName("RecordsShown");
  shown_->setChecked(true);
  all_ = new QRadioButton(tr("All rec&ords"), this);
  all_->setObjectName("AllRecords");
  outcome_ = new QLabel(this);
  outcome_->setObjectName("ReplaceOutcome");
  outcome_->setTextFormat(Qt::PlainText);  // it names values as stored
  outcome_->setWordWrap(true);

  const struct {
    const char* name;
    QString caption;
    void (TFindReplaceForm::*handler)();
  } buttons[] = {
      {"FindNextButton", tr("Find &Next"), &TFindReplaceForm::FindNextClick},
      {"ReplaceButton", tr("R&eplace"), &TFindReplaceForm::ReplaceClick},
      {"ReplaceAllButton", tr("Replace &All"), &TFindReplaceForm::ReplaceAllClick},
  };
  auto* buttonRow = new QHBoxLayout;
  for (const auto& spec : buttons) {
    auto* button = new QPushButton(spec.caption, this);
    button->setObjectName(spec.name);
    // The lambda keeps its own copy of the member pointer, because the table is local to the
    // constructor and clicks come after it has returned.
    const auto handler = spec.handler;
    connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    buttonRow->addWidget(button);
    buttons_.push_back(button);
  }
  // Find Next is the first button in the table, so front() is that button and Enter in a text box
  // presses it.
  buttons_.front()->setDefault(true);
  auto* close = new QPushButton(tr("C&lose"), this);
  close->setObjectName("CloseButton");
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  buttonRow->addStretch();
  buttonRow->addWidget(close);
  buttons_.push_back(close);

  auto* grid = new QGridLayout;
  grid->addWidget(findLabel, 0, 0);
  grid->addWidget(find_, 0, 1);
  grid->addWidget(replaceLabel, 1, 0);
  grid->addWidget(replace_, 1, 1);
  grid->addWidget(fieldLabel, 2, 0);
  grid->addWidget(field_, 2, 1);
  grid->addWidget(matchCase_, 3, 1);
  grid->addWidget(wholeValue_, 4, 1);
  auto* scope = new QHBoxLayout;
  scope->addWidget(shown_);
  scope->addWidget(all_);
  scope->addStretch();
  grid->addLayout(scope, 5, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(outcome_);
  layout->addLayout(buttonRow);

  // The Tab order the person reads: the find box, then the replace box.
  setTabOrder(find_, replace_);
  setTabOrder(replace_, field_);
  // A new search text makes the remembered value stale; key 0 stands for nothing found. The other
  // options leave the key alone, since ReplaceClick tests the value against the current request
  // anyway.
  connect(find_, &QLineEdit::textChanged, this, [this] {
    foundKey_ = 0;
    UpdateButtons();
  });
  ListFields();
  UpdateButtons();
}

// Looks a button up by object name, which translation does not change, and returns null for an
// unknown name.
QPushButton* TFindReplaceForm::Button(const char* objectName) const {
  for (QPushButton* button : buttons_) {
    if (button->objectName() == objectName) return button;
  }
  return nullptr;
}

void TFindReplaceForm::Open() {
  ListFields();
  show();
  raise();
  activateWindow();
  // If the form is already visible, show() raises no show event, so the focus and selection are
  // set here as well as in showEvent.
  find_->setFocus(Qt::ActiveWindowFocusReason);
  find_->selectAll();
}

void TFindReplaceForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  find_->setFocus(Qt::ActiveWindowFocusReason);
  find_->selectAll();
}

void TFindReplaceForm::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  view_.FocusGrid();
}

void TFindReplaceForm::ListFields() {
  // Read the choice before clear() drops the items. It is kept as a slot, not an index, because
  // the list follows fieldOrder and leaves fields out.
  const int chosen =
      field_->currentIndex() >= 0 ? field_->currentData().toInt() : ReplaceRequest::kEveryTextField;
  field_->clear();
  field_->addItem(tr("Every text field"), ReplaceRequest::kEveryTextField);
  if (!view_.Database) return;
  const CorvellaPDB& database = *view_.Database;
  for (std::uint8_t slot : database.Master().fieldOrder) {
    // The range test comes first so that Field() is asked only for slots that exist.
    if (slot >= kFieldSlots || !TextReplacement::IsTextField(database.Field(slot).type)) continue;
    // A slot repeated in fieldOrder is listed once: of the text fields 2, 5, 2, the second 2 is
    // skipped.
    if (field_->findData(slot) >= 0) continue;
    field_->addItem(QtText::ToQt(database.Field(slot).Name()), slot);
  }
  // If the chosen field is no longer listed, findData gives -1 and the choice falls back to item
  // 0, every text field.
  field_->setCurrentIndex(std::max(field_->findData(chosen), 0));
}

void TFindReplaceForm::UpdateButtons() {
  const bool any = !find_->text().isEmpty();
  for (QPushButton* button : buttons_) {
    if (button->objectName() != "CloseButton") button->setEnabled(any);
  }
}

ReplaceRequest TFindReplaceForm::Request() const {
  ReplaceRequest request;
  request.find = QtText::FromQt(find_->text());
  request.replacement = QtText::FromQt(replace_->text());
  request.slot = field_->currentData().toInt();
  request.matchCase = matchCase_->isChecked();
  request.wholeValue = wholeValue_->isChecked();
  return request;
}

// Needs an open database, which the callers check. The result holds record indexes, which can go
// stale, so each search or Replace All builds the list anew.
std::vector<int> TFindReplaceForm::Records() const {
  std::vector<int> records;
  const CorvellaPDB& database = *view_.Database;
  if (shown_->isChecked()) {
    database.FillViewList(records, view_.Slot);
  } else {
    for (int r = 0; r < database.GetRecordCount(); ++r) records.push_back(r);
  }
  return records;
}

// Turns the remembered key back into the record's present index, since indexes can shift while the
// form stays open. If an earlier record is removed, a value found at index 4 is looked up again at
// index 3. A key that no longer has a record gives an empty place.
ReplacePlace TFindReplaceForm::FoundPlace() const {
  if (!view_.Database || foundKey_ == 0) return {};
  const int record = view_.Database->IndexOfRecordKey(foundKey_);
  return record < 0 ? ReplacePlace{} : ReplacePlace{record, foundSlot_};
}

void TFindReplaceForm::FindNextClick() {
  if (!view_.Database || !view_.Database->IsLoaded() || find_->text().isEmpty()) return;
  const CorvellaPDB& database = *view_.Database;
  ReplacePlace after = FoundPlace();
  // The first search starts at the record the grid shows as current.
  if (after.IsNone() && database.CurrentRecord() >= 0) after = {database.CurrentRecord(), -1};
  const TextReplacement search(*view_.Database, Request());
  const ReplacePlace place = search.FindNext(Records(), after);
  if (place.IsNone()) {
    // Forgetting the place lets the next search start from the grid's current record again.
    foundKey_ = 0;
    outcome_->clear();
    prompts_.ShowMessage(CORVELLA_TEXT("Core", "Not Found in Database!"),
                         CORVELLA_TEXT("Core", "NOT FOUND"), MessageIcon::Information);
    return;
  }
  ShowFoundPlace(place);
}

void TFindReplaceForm::ShowFoundPlace(ReplacePlace place) {
  CorvellaPDB& database = *view_.Database;
  foundKey_ = database.RecordKeyAt(place.record);
  foundSlot_ = place.slot;
  // With all records searched, a match may lie outside the grid's list. It is then not made
  // current, but the remembered key still lets the next search go on from it.
  const bool shown = view_.ShowRecord(place.record, place.slot);
  if (shown) view_.MakeCurrent(place.record);
  const TextPattern where = TextPattern::Fill(
      shown ? CORVELLA_TEXT("Core", "Found in record %1, field %2.")
            : CORVELLA_TEXT("Core", "Found in record %1, field %2, which the list does not show."),
      {TextPattern::Number(place.record + 1),
       TextPattern::Stored(database.Field(place.slot).Name())});
  outcome_->setText(CoreText::Show(where));
}

// Runs before the ChangeStep of either replace handler opens, which keeps the values typed in
// editors out of that step.
bool TFindReplaceForm::MayReplace() {
  CorvellaPDB& database = *view_.Database;
  // Values typed into an open editor are stored first, as steps of their own.
  if (ListViewHost* host = view_.Host()) {
    host->StoreEditorsOf(&database);
  } else if (view_.Editor) {
    view_.Editor->CollectAndCommit();
  }
  // Only kAllowed lets the replacement go on. kViewOnly brings a message; any other result returns
  // false without one from here.
  const int access = DatabaseSecurity::CheckAccess(database, AccessAction::EditRecords, true);
  if (access == DatabaseSecurity::kViewOnly) {
    // Records that may only be viewed are not changed, and the person is told.
    prompts_.ShowMessage(DatabaseSecurity::kNoAccessMessage, DatabaseSecurity::kDeniedTitle,
                         MessageIcon::Warning);
  }
  return access == DatabaseSecurity::kAllowed;
}

void TFindReplaceForm::ShowChanges() {
  // The list is rebuilt before anything is redrawn, since the new values may affect it. A host
  // then refreshes the windows of this database; without one, the view and its own editor are
  // refreshed here.
  view_.RebuildVisibleList();
  if (ListViewHost* host = view_.Host()) {
    host->RefreshWindowsOf(view_.Database.get());
    return;
  }
  view_.RefreshView();
  if (view_.Editor) view_.Editor->ReloadRecord();
}

// Replaces the value found and moves on to the next. With nothing found yet, the first click only
// finds a value and the second replaces it.
void TFindReplaceForm::ReplaceClick() {
  if (!view_.Database || !view_.Database->IsLoaded() || find_->text().isEmpty()) return;
  CorvellaPDB& database = *view_.Database;
  TextReplacement replacement(database, Request());
  // Without a value found that still matches, Replace finds the next one first.
  if (!replacement.Matches(FoundPlace())) {
    FindNextClick();
    return;
  }
  if (!MayReplace()) return;
  TextReplacement::Result result;
  {
    // The block destroys the step before the views are refreshed and the next search runs.
    const ChangeStep step(database, CORVELLA_TEXT("Core", "Replace"));
    // The place is looked up again because MayReplace may have stored editor values since the
    // check above.
    result = replacement.ReplaceAt(FoundPlace());
  }
  if (result.replaced > 0) {
    // The key is taken from the place where the record was stored, which need not be its old
    // index. foundSlot_ stays, so the search resumes from the same field.
    foundKey_ = database.RecordKeyAt(result.stored.record);
    ShowChanges();
    view_.SetStatusText(ReplacedCount(result.replaced), 0);
  }
  TellRefusals(result.refusals);
  // After a refusal the remembered place is unchanged, so the search resumes from the refused
  // value.
  FindNextClick();
}

void TFindReplaceForm::ReplaceAllClick() {
  if (!view_.Database || !view_.Database->IsLoaded() || find_->text().isEmpty()) return;
  if (!MayReplace()) return;
  CorvellaPDB& database = *view_.Database;
  TextReplacement::Result result;
  {
    // One step spans the whole run, however many records it changes.
    const ChangeStep step(database, CORVELLA_TEXT("Core", "Replace All"));
    // The record list is built after MayReplace, so it takes account of values just stored from
    // editors.
    result = TextReplacement(database, Request()).ReplaceAll(Records());
  }
  foundKey_ = 0;
  if (result.replaced > 0) ShowChanges();
  const TextPattern count = ReplacedCount(result.replaced);
  view_.SetStatusText(count, 0);
  outcome_->setText(CoreText::Show(count));
  TellRefusals(result.refusals);
}

// Shows one message for all refusals. With 13 of them, the heading counts 13, ten are listed and
// the last line says "... and 3 more."; with exactly ten there is no such line.
void TFindReplaceForm::TellRefusals(const std::vector<ReplaceRefusal>& refusals) {
  if (refusals.empty()) return;
  const CorvellaPDB& database = *view_.Database;
  std::vector<TextPattern> lines;
  lines.push_back(TextPattern::Fill(
      refusals.size() == 1
          ? CORVELLA_TEXT("Core", "%1 value was not replaced, since its field cannot hold it:")
          : CORVELLA_TEXT("Core",
                          "%1 values were not replaced, since their fields cannot hold them:"),
      {TextPattern::Number(static_cast<long long>(refusals.size()))}));
  for (std::size_t i = 0; i < refusals.size() && i < kListedRefusals; ++i) {
    const ReplaceRefusal& refusal = refusals[i];
    // Indexes start at 0 and the numbers shown at 1, so index 0 reads as record 1.
    const TextPattern record = TextPattern::Number(refusal.place.record + 1);
    const TextPattern field = TextPattern::Stored(database.Field(refusal.place.slot).Name());
    // A new reason needs a case here, or its refusals are counted in the heading but get no line.
    // limit is read only for TooLong and value only for NoSuchItem.
    switch (refusal.reason) {
      case ReplaceRefusal::Reason::TooLong:
        lines.push_back(TextPattern::Fill(
            CORVELLA_TEXT("Core", "Record %1, %2: longer than the %3 characters the field holds"),
            {record, field, TextPattern::Number(refusal.limit)}));
        break;
      case ReplaceRefusal::Reason::NoSuchItem:
        lines.push_back(
            TextPattern::Fill(CORVELLA_TEXT("Core", "Record %1, %2: the Pop-Up has no item \"%3\""),
                              {record, field, TextPattern::Stored(refusal.value)}));
        break;
      case ReplaceRefusal::Reason::NotStored:
        lines.push_back(
            TextPattern::Fill(CORVELLA_TEXT("Core", "Record %1, %2: the record would be too large"),
                              {record, field}));
        break;
    }
  }
  if (refusals.size() > kListedRefusals) {
    lines.push_back(TextPattern::Fill(
        CORVELLA_TEXT("Core", "... and %1 more."),
        {TextPattern::Number(static_cast<long long>(refusals.size() - kListedRefusals))}));
  }
  prompts_.ShowMessage(TextPattern::Paragraphs(std::move(lines)), CORVELLA_TEXT("Core", "INFO"),
                       MessageIcon::Warning);
}

}  // namespace corvella

/*
 * Edits a database's three sort keys and copies them between widgets and a MasterRecord. The
 * constructor builds one row per key but leaves the field lists empty, so LoadSortKeys has to run
 * before the dialog is of use. List entry 0 means no field and entry n means slot n - 1, a shift
 * that loading, checking and storing share. OKClick only checks and closes; the record changes
 * when StoreSortKeys is called.
 */
#include "views/TSortingForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "engine/CorvellaPDB.h"
#include "views/OkCancelRow.h"
#include "views/QtText.h"

namespace corvella {

namespace {
// Marked for translation but kept in English, so the same words serve tr() for captions and stay
// fixed in object names.
const char* const kKeyNames[3] = {QT_TRANSLATE_NOOP("corvella::TSortingForm", "Primary"),
                                  QT_TRANSLATE_NOOP("corvella::TSortingForm", "Secondary"),
                                  QT_TRANSLATE_NOOP("corvella::TSortingForm", "Tertiary")};
}  // namespace

TSortingForm::TSortingForm(const CorvellaPDB& database,
                           std::function<bool(int slot)> canSortByField, QWidget* parent)
    : QDialog(parent), database_(database), canSortByField_(std::move(canSortByField)) {
  setWindowTitle(tr("Sorting"));
  setObjectName("TSortingForm");
  auto* grid = new QGridLayout;
  for (int key = 0; key < 3; ++key) {
    auto* label = new QLabel(tr("&%1 Sort").arg(tr(kKeyNames[key])), this);
    grid->addWidget(label, key, 0);
    fields_[key] = new QComboBox(this);
    fields_[key]->setObjectName(QString("%1SortField").arg(kKeyNames[key]));
    // Gives the caption's "&" shortcut a target: without a buddy the key would move the focus
    // nowhere.
    label->setBuddy(fields_[key]);
    grid->addWidget(fields_[key], key, 1);
    // Radio buttons exclude each other within one parent, so each key needs its own box; in a
    // shared one only one of the six could be checked.
    auto* direction = new QGroupBox(this);
    direction->setObjectName(QString("%1ForwardBackward").arg(kKeyNames[key]));
    direction->setAccessibleName(tr("%1 Sort direction").arg(tr(kKeyNames[key])));
    auto* row = new QHBoxLayout(direction);
    forward_[key] = new QRadioButton(tr("Forward"), direction);
    reverse_[key] = new QRadioButton(tr("Reverse"), direction);
    forward_[key]->setChecked(true);
    row->addWidget(forward_[key]);
    row->addWidget(reverse_[key]);
    grid->addWidget(direction, key, 2);
  }
  OkCancelRow buttons = OkCancelRow::Make(*this);
  connect(buttons.ok, &QPushButton::clicked, this, &TSortingForm::OKClick);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons.layout);
}

bool TSortingForm::IsForward(int key) const {
  return forward_[key]->isChecked();
}

void TSortingForm::SetForward(int key, bool forward) {
  (forward ? forward_[key] : reverse_[key])->setChecked(true);
}

void TSortingForm::LoadSortKeys(const MasterRecord& master) {
  for (int key = 0; key < 3; ++key) {
    QComboBox* list = fields_[key];
    list->clear();
    list->addItem(tr("No Field"));
    for (int slot = 0; slot < kFieldSlots; ++slot) {
      list->addItem(QtText::ToQt(database_.Field(slot).Name()));
    }
    const SortKey& stored = master.sortKeys[key];
    // Slot 4 selects entry 5; 255, or any other number past the last slot, selects "No Field".
    list->setCurrentIndex(stored.field < kFieldSlots ? stored.field + 1 : 0);
    SetForward(key, stored.forward != 0);
  }
}

void TSortingForm::OKClick() {
  for (int key = 0; key < 3; ++key) {
    int field = fields_[key]->currentIndex() - 1;
    // "No Field" gives -1 and is not asked about, and an empty callback lets every field pass. The
    // first refusal stops the loop, so at most one message is shown.
    if (field >= 0 && canSortByField_ && !canSortByField_(field)) return;
  }
  done(QDialog::Accepted);
}

void TSortingForm::StoreSortKeys(MasterRecord& master) const {
  for (int key = 0; key < 3; ++key) {
    int field = fields_[key]->currentIndex() - 1;
    // 255 stands for no field; LoadSortKeys reads it back as entry 0.
    master.sortKeys[key].field = static_cast<std::uint8_t>(field >= 0 ? field : 255);
    master.sortKeys[key].forward = IsForward(key) ? 1 : 0;
  }
}

}  // namespace corvella

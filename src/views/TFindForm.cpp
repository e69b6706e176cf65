/*
 * Lets a person edit the search settings kept in a MasterRecord; it runs no search itself.
 * LoadFindSettings fills the controls from the record and StoreFindSettings writes them back, and
 * the field list stays empty until the first load. One byte, findField, holds either a field slot
 * or the mark for all fields, and the tick box for all fields decides which of them is stored and
 * whether the field list shows.
 */
#include "views/TFindForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/CorvellaPDB.h"
#include "views/OkCancelRow.h"
#include "views/QtText.h"

namespace corvella {

namespace {
constexpr int kMaxFindText = 34;
constexpr std::uint8_t kAllFields = 255;
}  // namespace

TFindForm::TFindForm(const CorvellaPDB& database, QWidget* parent)
    : QDialog(parent), database_(database) {
  setWindowTitle(tr("Search Database"));
  setObjectName("TFindForm");
  searchFor_ = new QLineEdit(this);
  searchFor_->setObjectName("SearchForString");
  searchFor_->setMaxLength(kMaxFindText);
  searchAll_ = new QCheckBox(tr("Search &All Fields"), this);
  searchAll_->setObjectName("SearchAllFields");
  searchFieldLabel_ = new QLabel(tr("S&earch Field:"), this);
  searchField_ = new QComboBox(this);
  searchField_->setObjectName("SearchField");
  caseSensitive_ = new QCheckBox(tr("Case &Sensitive"), this);
  caseSensitive_->setObjectName("CaseSensitive");
  beginsWith_ = new QCheckBox(tr("Field &Begins With..."), this);
  beginsWith_->setObjectName("FieldBeginsWith");
  OkCancelRow buttons = OkCancelRow::Make(
      *this, {.ok = tr("&Go"), .okName = "GoButton", .cancelName = "CancelButton"});
  connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
  // Enter in the search text starts the search, like Go.
  connect(searchFor_, &QLineEdit::returnPressed, this, &QDialog::accept);
  connect(searchAll_, &QCheckBox::toggled, this, &TFindForm::SearchAllFieldsClick);

  auto* grid = new QGridLayout;
  auto* searchForLabel = new QLabel(tr("Search &For:"), this);
  searchForLabel->setBuddy(searchFor_);
  searchFieldLabel_->setBuddy(searchField_);
  grid->addWidget(searchForLabel, 0, 0);
  grid->addWidget(searchFor_, 0, 1);
  grid->addWidget(searchAll_, 1, 1);
  grid->addWidget(searchFieldLabel_, 2, 0);
  grid->addWidget(searchField_, 2, 1);
  grid->addWidget(caseSensitive_, 3, 1);
  grid->addWidget(beginsWith_, 4, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons.layout);
}

void TFindForm::LoadFindSettings(const MasterRecord& master) {
  searchField_->clear();
  // Each slot gets an item, in slot order, so an item's index is its slot number.
  // StoreFindSettings relies on that.
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    searchField_->addItem(QtText::ToQt(database_.Field(slot).Name()));
  }
  searchFor_->setText(QtText::ToQt(master.FindText()));
  // A slot number beyond the range also loads as all fields, and is stored back as 255 if the tick
  // stays.
  bool all = master.findField == kAllFields || master.findField >= kFieldSlots;
  searchAll_->setChecked(all);
  searchField_->setCurrentIndex(all ? 0 : master.findField);
  // setChecked signals only a change, so this call covers a tick that already had the loaded
  // value.
  SearchAllFieldsClick();
  caseSensitive_->setChecked(master.findCase != 0);
  beginsWith_->setChecked(master.findMode != 0);
}

void TFindForm::StoreFindSettings(MasterRecord& master) const {
  master.SetFindText(QtText::FromQt(searchFor_->text()));
  master.findCase = caseSensitive_->isChecked() ? 1 : 0;
  master.findMode = beginsWith_->isChecked() ? 1 : 0;
  // An empty list has index -1. Without the max, the cast would turn -1 into 255, which means all
  // fields; with it, slot 0 is stored.
  master.findField = searchAll_->isChecked()
                         ? kAllFields
                         : static_cast<std::uint8_t>(std::max(searchField_->currentIndex(), 0));
}

void TFindForm::SearchAllFieldsClick() {
  // isHidden, not isVisible: the rule holds before the dialog is shown as well.
  searchField_->setHidden(searchAll_->isChecked());
  searchFieldLabel_->setHidden(searchAll_->isChecked());
}

void TFindForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Typing then replaces the previous search text at once.
  searchFor_->selectAll();
  searchFor_->setFocus();
}

}  // namespace corvella

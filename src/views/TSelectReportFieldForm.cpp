/*
 * Offers the database's fields in a list and closes as accepted only for a field that a report can
 * be made on. The list is filled once, in the constructor, with one entry for each slot, so a row
 * number is the slot number and SelectedField needs no lookup. OK and a double click both end in
 * OKClick, which holds the check.
 */
#include "views/TSelectReportFieldForm.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/CorvellaPDB.h"
#include "engine/TranslatableText.h"
#include "exchange/FieldReport.h"
#include "views/OkCancelRow.h"
#include "views/QtText.h"

namespace corvella {

TSelectReportFieldForm::TSelectReportFieldForm(const CorvellaPDB& database, UserPrompts& prompts,
                                               QWidget* parent)
    : QDialog(parent), database_(database), prompts_(prompts) {
  setObjectName("TSelectReportFieldForm");
  setWindowTitle(tr("Run Report"));
  FieldsList = new QListWidget(this);
  FieldsList->setObjectName("FieldsList");
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    // Each slot gets an entry, even one whose type OKClick will refuse; leaving some out would
    // shift the rows against the slots.
    FieldsList->addItem(QtText::ToQt(database.Field(slot).Name()));
  }
  FieldsList->setCurrentRow(0);
  OkCancelRow buttons = OkCancelRow::Make(*this, {tr("&OK"), "OK", tr("C&ancel"), "Cancel"});
  OK = buttons.ok;
  Cancel = buttons.cancel;
  connect(OK, &QPushButton::clicked, this, &TSelectReportFieldForm::OKClick);
  // The double-clicked entry is the one chosen, whatever the selection was before.
  connect(FieldsList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    FieldsList->setCurrentItem(item);
    OKClick();
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FieldsList, 1);
  layout->addLayout(buttons.layout);
}

void TSelectReportFieldForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Puts the keyboard in the list each time the dialog is shown, so the arrow keys choose a field
  // at once.
  FieldsList->setFocus();
}

int TSelectReportFieldForm::SelectedField() const {
  return FieldsList->currentRow();
}

void TSelectReportFieldForm::SelectField(int slot) {
  FieldsList->setCurrentRow(slot);
}

void TSelectReportFieldForm::OKClick() {
  const int slot = SelectedField();
  // currentRow gives -1 when no entry is current, which must not reach Field.
  if (slot < 0 || slot >= kFieldSlots) return;
  if (!FieldReport::CanReportOn(database_.Field(slot).type)) {
    prompts_.ShowMessage(FieldReport::kWrongTypeMessage, CORVELLA_TEXT("Core", "ERROR"),
                         MessageIcon::Warning);
    return;
  }
  done(QDialog::Accepted);
}

}  // namespace corvella

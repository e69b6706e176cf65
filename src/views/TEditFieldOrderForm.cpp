/*
 * Edits a copy of the field order and leaves the settings alone until the caller asks for the
 * result. LoadOrder takes in the order and the slot names, the move buttons swap entries of the
 * copy, and StoreOrder writes it back, so a caller loads before showing the dialog and stores
 * after it is accepted. The moves act on selected_, and ShowOrder rebuilds the list from the copy
 * after a swap.
 */
#include "views/TEditFieldOrderForm.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "engine/MasterRecord.h"
#include "views/OkCancelRow.h"
#include "views/QtText.h"

namespace corvella {

TEditFieldOrderForm::TEditFieldOrderForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TEditFieldOrderForm");
  setWindowTitle(tr("Edit Field Order"));
  FieldsList = new QListWidget(this);
  FieldsList->setObjectName("FieldsList");
  MoveUp = new QPushButton(tr("Move &Up"), this);
  MoveUp->setObjectName("MoveUp");
  MoveDown = new QPushButton(tr("Move &Down"), this);
  MoveDown->setObjectName("MoveDown");
  OkCancelRow buttons = OkCancelRow::Make(*this, {tr("&OK"), "OK", tr("C&ancel"), "Cancel"});
  OK = buttons.ok;
  Cancel = buttons.cancel;
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(MoveUp, &QPushButton::clicked, this, &TEditFieldOrderForm::MoveUpClick);
  connect(MoveDown, &QPushButton::clicked, this, &TEditFieldOrderForm::MoveDownClick);
  // Clicks and the list's own keys move the selection alike.
  connect(FieldsList, &QListWidget::currentRowChanged, this, &TEditFieldOrderForm::FieldsListClick);

  auto* moves = new QVBoxLayout;
  moves->addWidget(MoveUp);
  moves->addWidget(MoveDown);
  moves->addStretch(1);
  auto* body = new QHBoxLayout;
  body->addWidget(FieldsList, 1);
  body->addLayout(moves);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addLayout(buttons.layout);
  setTabOrder(FieldsList, MoveUp);
  setTabOrder(MoveUp, MoveDown);
  setTabOrder(MoveDown, OK);
  setTabOrder(OK, Cancel);
}

void TEditFieldOrderForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FieldsList->setFocus();
}

void TEditFieldOrderForm::LoadOrder(const MasterRecord& settings) {
  order_ = settings.fieldOrder;
  for (int slot = 0; slot < kFieldSlots; ++slot) names_[slot] = settings.fields[slot].Name();
  selected_ = 0;
  ShowOrder();
}

void TEditFieldOrderForm::StoreOrder(MasterRecord& settings) const {
  settings.fieldOrder = order_;
}

void TEditFieldOrderForm::ShowOrder() {
  // Rebuilding can change the current row. Unblocked, that would reach FieldsListClick and could
  // overwrite selected_ before setCurrentRow reads it.
  QSignalBlocker quiet(FieldsList);
  FieldsList->clear();
  for (std::uint8_t slot : order_) {
    // An entry outside the slot range still gets an empty row, so that list rows and positions in
    // order_ stay equal.
    FieldsList->addItem(slot < kFieldSlots ? QtText::ToQt(names_[slot]) : QString());
  }
  FieldsList->setCurrentRow(selected_);
  MoveUp->setEnabled(selected_ >= 1);
}

void TEditFieldOrderForm::FieldsListClick(int position) {
  // The list reports row -1 when it has no current item; the last valid selection is then kept.
  if (position < 0 || position >= kFieldSlots) return;
  selected_ = position;
  MoveUp->setEnabled(selected_ >= 1);
}

void TEditFieldOrderForm::Swap(int position, int other) {
  std::swap(order_[position], order_[other]);
  selected_ = other;
  ShowOrder();
}

void TEditFieldOrderForm::MoveUpClick() {
  if (selected_ >= 1) Swap(selected_, selected_ - 1);
}

void TEditFieldOrderForm::MoveDownClick() {
  // With 30 slots the last position is 29, so 28 is the last one with a neighbour below it.
  if (selected_ <= kFieldSlots - 2) Swap(selected_, selected_ + 1);
}

}  // namespace corvella

/*
 * Builds a column of radio buttons from a list of captions and reports the chosen one by its
 * position in that list. The position serves both as the button's id in group_ and as its index in
 * buttons_, so the two must be filled together. The import and export forms only supply captions,
 * whose order therefore decides what Choice() means.
 */
#include "views/ChoiceDialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "views/OkCancelRow.h"

namespace corvella {

ChoiceDialog::ChoiceDialog(const QString& title, const QString& groupTitle,
                           const QStringList& choices, QWidget* parent,
                           const QString& cancelCaption)
    : QDialog(parent) {
  setWindowTitle(title);
  auto* box = new QGroupBox(groupTitle, this);
  group_ = new QButtonGroup(this);
  auto* boxLayout = new QVBoxLayout(box);
  for (int i = 0; i < choices.size(); ++i) {
    auto* button = new QRadioButton(choices[i], box);
    // The explicit id is what Choice() returns; ids that Qt assigns itself are negative.
    group_->addButton(button, i);
    boxLayout->addWidget(button);
    buttons_.push_back(button);
  }
  if (!buttons_.empty()) buttons_.front()->setChecked(true);

  OkCancelRow buttons =
      OkCancelRow::Make(*this, {.cancel = cancelCaption.isEmpty() ? tr("C&ancel") : cancelCaption});
  OK = buttons.ok;
  Cancel = buttons.cancel;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box);
  layout->addLayout(buttons.layout);
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);
}

void ChoiceDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  setAttribute(Qt::WA_KeyboardFocusChange);
}

int ChoiceDialog::Choice() const {
  return group_->checkedId();
}

// An index outside the list changes nothing: the earlier selection stays.
void ChoiceDialog::SetChoice(int index) {
  if (QRadioButton* button = ChoiceButton(index)) button->setChecked(true);
}

void ChoiceDialog::ClearChoice() {
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
  // while the buttons are cleared and then restored for the next click.
  group_->setExclusive(false);
  for (QRadioButton* button : buttons_) button->setChecked(false);
  group_->setExclusive(true);
}

QRadioButton* ChoiceDialog::ChoiceButton(int index) const {
  return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[index] : nullptr;
}

TImportDataForm::TImportDataForm(QWidget* parent)
    : ChoiceDialog(
          tr("Import Data"), tr("Import Options"),
          {tr("Into &New Database"), tr("Into Current Database, &replacing existing records"),
           tr("Into Current Database, a&ppending to existing records")},
          parent) {
  setObjectName("TImportDataForm");
}

// The captions must keep the order of the Format enum: the seventh, JSON, has id 6, which is Json.
TExportOutputForm::TExportOutputForm(QWidget* parent)
    : ChoiceDialog(tr("Export Output Types"), tr("Select Output Format"),
                   {tr("&Comma Separated File (.CSV)"), tr("Microsoft E&xcel Workbook (.XLSX)"),
                    tr("Microsoft &Word Document File (.DOC)"), tr("Web Page (.&HTML)"),
                    tr("X&ML Page (.XML)"), tr("&SQLite Database (.sqlite)"),
                    tr("&JSON File (.json)")},
                   parent) {
  setObjectName("TExportOutputForm");
}

}  // namespace corvella

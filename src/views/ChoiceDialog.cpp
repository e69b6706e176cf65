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
                           const char* cancelCaption)
    : QDialog(parent) {
  setWindowTitle(title);
  auto* box = new QGroupBox(groupTitle, this);
  group_ = new QButtonGroup(this);
  auto* boxLayout = new QVBoxLayout(box);
  for (int i = 0; i < choices.size(); ++i) {
    auto* button = new QRadioButton(choices[i], box);
    group_->addButton(button, i);
    boxLayout->addWidget(button);
    buttons_.push_back(button);
  }
  if (!buttons_.empty()) buttons_.front()->setChecked(true);

  OkCancelRow buttons = OkCancelRow::Make(*this, {.cancel = cancelCaption});
  OK = buttons.ok;
  Cancel = buttons.cancel;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box);
  layout->addLayout(buttons.layout);
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);
}

int ChoiceDialog::Choice() const {
  return group_->checkedId();
}

void ChoiceDialog::SetChoice(int index) {
  if (QRadioButton* button = ChoiceButton(index)) button->setChecked(true);
}

void ChoiceDialog::ClearChoice() {
  group_->setExclusive(false);
  for (QRadioButton* button : buttons_) button->setChecked(false);
  group_->setExclusive(true);
}

QRadioButton* ChoiceDialog::ChoiceButton(int index) const {
  return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[index] : nullptr;
}

TImportDataForm::TImportDataForm(QWidget* parent)
    : ChoiceDialog("Import Data", "Import Options",
                   {"Into New Database", "Into Current Database, replacing existing records",
                    "Into Current Database, appending to existing records"},
                   parent) {
  setObjectName("TImportDataForm");
}

TExportOutputForm::TExportOutputForm(QWidget* parent)
    : ChoiceDialog("Export Output Types", "Select Output Format",
                   {"Comma Separated File (.CSV)", "Microsoft Excel Workbook (.XLSX)",
                    "Microsoft Word Document File (.DOC)", "Web Page (.HTML)", "XML Page (.XML)"},
                   parent) {
  setObjectName("TExportOutputForm");
}

}  // namespace corvella

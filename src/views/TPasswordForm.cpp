#include "views/TPasswordForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "views/CoreText.h"
#include "views/QtText.h"

namespace corvella {

TPasswordForm::TPasswordForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Password Required"));
  setObjectName("TPasswordForm");
  label_ = new QLabel(tr("Enter Password:"), this);
  label_->setTextFormat(Qt::PlainText);  // the prompt may name a database
  edit1_ = new QLineEdit(this);
  edit1_->setObjectName("Edit1");
  edit1_->setEchoMode(QLineEdit::Password);
  edit1_->setMaxLength(19);
  label_->setBuddy(edit1_);
  auto* ok = new QPushButton(tr("&OK"), this);
  ok->setObjectName("OKPasswordButton");
  ok->setDefault(true);
  auto* cancel = new QPushButton(tr("&Cancel"), this);
  cancel->setObjectName("CancelPasswordButton");
  connect(ok, &QPushButton::clicked, this, &TPasswordForm::OKPasswordButtonClick);
  connect(cancel, &QPushButton::clicked, this, &TPasswordForm::CancelPasswordButtonClick);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(edit1_);
  layout->addLayout(buttons);
}

std::optional<std::string> TPasswordForm::Execute(const TextPattern& prompt) {
  if (!prompt.IsEmpty()) label_->setText(CoreText::Show(prompt));
  edit1_->clear();
  kept_.clear();
  edit1_->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return kept_;
}

void TPasswordForm::OKPasswordButtonClick() {
  kept_ = QtText::FromQt(edit1_->text());
  accept();
}

void TPasswordForm::CancelPasswordButtonClick() {
  kept_.clear();
  reject();
}

}  // namespace corvella

/*
 * Asks for a single popup text: Execute fills the line, runs the dialog and hands back what was
 * typed, while OKClick holds the dialog open as long as the line is empty.
 */
#include "views/TEditPopupItem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/TranslatableText.h"
#include "engine/UserPrompts.h"
#include "views/OkCancelRow.h"
#include "views/QtText.h"

namespace corvella {

TEditPopupItem::TEditPopupItem(UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
  setWindowTitle(tr("Edit Popup"));
  setObjectName("TEditPopupItem");
  itemText_ = new QLineEdit(this);
  itemText_->setObjectName("ItemText");
  // Also cuts a longer text passed to Execute.
  itemText_->setMaxLength(79);
  itemText_->setToolTip(tr("Enter the popup value you desire."));
  OkCancelRow buttons = OkCancelRow::Make(*this);
  connect(buttons.ok, &QPushButton::clicked, this, &TEditPopupItem::OKClick);
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(tr("&Enter New Popup Value"), this);
  label->setBuddy(itemText_);
  layout->addWidget(label);
  layout->addWidget(itemText_);
  layout->addLayout(buttons.layout);
}

// Cancelling gives nullopt, not an empty string, so a caller can tell it from a text. The line is
// filled anew on each call.
std::optional<std::string> TEditPopupItem::Execute(const std::string& text) {
  itemText_->setText(QtText::ToQt(text));
  if (exec() != QDialog::Accepted) return std::nullopt;
  return QtText::FromQt(itemText_->text());
}

// The OK button leads here, and accept is called only once there is a text.
void TEditPopupItem::OKClick() {
  if (itemText_->text().isEmpty()) {
    prompts_.ShowMessage(CORVELLA_TEXT("Core", "You must first define a popup value"),
                         CORVELLA_TEXT("Core", "Error"), MessageIcon::Warning);
    return;
  }
  accept();
}

void TEditPopupItem::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Set on each showing, so typing can start at once.
  itemText_->setFocus();
}

}  // namespace corvella

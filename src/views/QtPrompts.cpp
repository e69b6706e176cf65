/*
 * Puts the engine's messages, questions and progress reports on screen as Qt dialogs. Message
 * boxes are built for each call and block until answered, while the password and progress forms
 * are created on first use and kept for later ones. Progress runs from ProgressStart through any
 * number of text and position reports to ProgressEnd; the reports are only stored, and painted
 * when the window says it is due.
 */
#include "views/QtPrompts.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "views/CoreText.h"
#include "views/FileChooser.h"
#include "views/TPasswordForm.h"
#include "views/TProgressForm.h"

namespace corvella {

namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// Names of databases, fields and files are no markup, whatever they hold.
void MakePlain(QMessageBox& box) {
  box.setTextFormat(Qt::PlainText);
}

}  // namespace

QtPrompts::QtPrompts(QWidget* parent) : parent_(parent) {}

// The pointers turn null when a parent window deletes its forms, so neither form is deleted twice.
QtPrompts::~QtPrompts() {
  // Dialogs without a parent window are ours to delete; the others go with their parent.
  if (password_ && !password_->parent()) delete password_.data();
  if (progress_ && !progress_->parent()) delete progress_.data();
}

void QtPrompts::ShowMessage(const TextPattern& text, const TextPattern& title, MessageIcon icon) {
  QMessageBox box(ToQtIcon(icon), CoreText::Show(title), CoreText::Show(text), QMessageBox::Ok,
                  parent_);
  MakePlain(box);
  box.exec();
}

Answer QtPrompts::AskQuestion(const TextPattern& text, const TextPattern& title,
                              QuestionButtons buttons, MessageIcon icon) {
  if (buttons == QuestionButtons::RecoverDiscard) {
    QMessageBox box(ToQtIcon(icon), CoreText::Show(title), CoreText::Show(text),
                    QMessageBox::NoButton, parent_);
    MakePlain(box);
    QPushButton* recover = box.addButton(
        QCoreApplication::translate("corvella::QtPrompts", "&Recover"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QCoreApplication::translate("corvella::QtPrompts", "&Discard"),
                      QMessageBox::DestructiveRole);
    box.setDefaultButton(recover);
    box.exec();
    // Buttons with captions of their own have no standard result code, so the answer is read from
    // the button clicked.
    if (box.clickedButton() == recover) return Answer::Yes;
    if (box.clickedButton() == discard) return Answer::No;
    return Answer::Cancel;  // closed: asked again at the next start
  }
  auto standard = QMessageBox::Yes | QMessageBox::No;
  if (buttons == QuestionButtons::YesNoCancel) standard |= QMessageBox::Cancel;
  QMessageBox box(ToQtIcon(icon), CoreText::Show(title), CoreText::Show(text), standard, parent_);
  MakePlain(box);
  box.setDefaultButton(QMessageBox::Yes);
  // The toolkit's Cancel has no Alt+letter (in German neither), unlike its Yes and No.
  if (QAbstractButton* cancel = box.button(QMessageBox::Cancel)) {
    cancel->setText(QCoreApplication::translate("corvella::QtPrompts", "&Cancel"));
  }
  int result = box.exec();
  if (result == QMessageBox::Yes) return Answer::Yes;
  // With only Yes and No on offer, every result but Yes counts as No; Cancel is answered here only
  // when the box had that button.
  if (result == QMessageBox::No || buttons == QuestionButtons::YesNo) return Answer::No;
  return Answer::Cancel;
}

std::optional<std::string> QtPrompts::AskPassword(const TextPattern& prompt) {
  return PasswordForm().Execute(prompt);
}

std::optional<std::string> QtPrompts::ChooseFile(const FileDialogRequest& request) {
  return FileChooser(parent_, *this, fileDialogRunner_).Choose(request);
}

void QtPrompts::ProgressStart(const TextPattern& text, int minimum, int maximum) {
  // Drops a text the previous operation reported but never saw painted, which would otherwise
  // replace the new starting text at the first paint.
  progressTextNew_ = false;
  progressPosition_ = minimum;
  ProgressForm().Start(CoreText::Show(text), minimum, maximum);
}

void QtPrompts::ProgressText(const TextPattern& text) {
  progressText_ = text;  // reuses the room of the last one
  progressTextNew_ = true;
  ShowProgressIfDue();
}

void QtPrompts::ProgressPosition(int position) {
  progressPosition_ = position;
  ShowProgressIfDue();
}

// Paints the latest report and forgets those before it: a hundred positions between two paints
// show only the last. A new text stays marked until it is painted, so it is not lost when the
// window is not yet due. While the window is missing or hidden, reports are stored and nothing is
// created.
void QtPrompts::ShowProgressIfDue() {
  if (!progress_ || !progress_->isVisible() || !progress_->IsDue()) return;
  if (progressTextNew_) {
    progressTextNew_ = false;
    const QString text = CoreText::Show(progressText_);
    progress_->Show(&text, progressPosition_);
  } else {
    // Null tells the form that no new text has come since the last paint.
    progress_->Show(nullptr, progressPosition_);
  }
}

void QtPrompts::ProgressEnd() {
  if (progress_) progress_->End();
}

bool QtPrompts::ProgressCancelled() {
  // Without a form nothing can have been cancelled, so asking does not create one.
  return progress_ && progress_->IsCancelled();
}

// Creates the form at first use, and again if a parent window took the earlier one with it. An
// existing form keeps the parent it was created with: SetParent affects only forms created later.
TProgressForm& QtPrompts::ProgressForm() {
  if (!progress_) progress_ = new TProgressForm(parent_);
  return *progress_;
}

TPasswordForm& QtPrompts::PasswordForm() {
  if (!password_) password_ = new TPasswordForm(parent_);
  return *password_;
}

}  // namespace corvella

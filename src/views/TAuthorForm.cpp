/*
 * Lets the user edit two short texts that the caller passes in with Load and reads back once the
 * dialog is accepted. The dialog stores nothing itself. The author's length is limited by its line
 * edit, while the comments are cut by a slot on every change and once more when read.
 */
#include "views/TAuthorForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "views/QtText.h"
#include "views/TitleRoom.h"

namespace corvella {

TAuthorForm::TAuthorForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TAuthorForm");
  setWindowTitle(tr("Database Author and Comments"));
  Author = new QLineEdit(this);
  Author->setObjectName("Author");
  Author->setMaxLength(kMaxAuthor);
  Author->setToolTip(tr("Enter your name in this box"));
  Comments = new QPlainTextEdit(this);
  Comments->setObjectName("Comments");
  Comments->setToolTip(tr("Enter any comments you may have about the database."));
  // Tab moves on to OK instead of typing a tab into the comments.
  Comments->setTabChangesFocus(true);
  // Room for four lines of text, with 12 pixels for the frame and margins.
  Comments->setFixedHeight(Comments->fontMetrics().lineSpacing() * 4 + 12);
  OK = new QPushButton(tr("&OK"), this);
  OK->setObjectName("OK");
  OK->setDefault(true);
  OK->setToolTip(tr("Press OK to save your changes."));
  connect(OK, &QPushButton::clicked, this, &TAuthorForm::OKClick);
  // Connected before Load can run, so loaded comments are cut like typed ones.
  connect(Comments, &QPlainTextEdit::textChanged, this, &TAuthorForm::KeepCommentsShort);

  auto* authorLabel = new QLabel(tr("&Author"), this);
  authorLabel->setBuddy(Author);
  auto* commentsLabel = new QLabel(tr("&Comments"), this);
  commentsLabel->setBuddy(Comments);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(authorLabel);
  layout->addWidget(Author);
  layout->addWidget(commentsLabel);
  layout->addWidget(Comments);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OK);
  layout->addLayout(buttons);
  setMinimumWidth(TitleRoom::Width(*this));
}

void TAuthorForm::Load(const std::string& author, const std::string& comments) {
  Author->setText(QtText::ToQt(author));
  Comments->setPlainText(QtText::ToQt(comments));
}

std::string TAuthorForm::AuthorText() const {
  return QtText::FromQt(Author->text());
}

std::string TAuthorForm::CommentsText() const {
  // The limit here counts chars of the converted string, while KeepCommentsShort counts QChars.
  return QtText::FromQt(Comments->toPlainText()).substr(0, kMaxComments);
}

void TAuthorForm::KeepCommentsShort() {
  const QString text = Comments->toPlainText();
  if (text.size() <= kMaxComments) return;
  // Without this, setPlainText would emit textChanged and call this slot again from within itself.
  QSignalBlocker quiet(Comments);
  // Keeps the beginning: of 80 pasted characters the last 11 are dropped.
  Comments->setPlainText(text.left(kMaxComments));
  // setPlainText puts the cursor at the start, so it is moved back to where typing goes on.
  Comments->moveCursor(QTextCursor::End);
}

void TAuthorForm::OKClick() {
  done(QDialog::Accepted);
}

}  // namespace corvella

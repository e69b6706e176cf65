#include "views/FieldTextBox.h"

#include "engine/LineEnds.h"
#include "views/QtText.h"

namespace corvella {

namespace {
constexpr int kLineEndLimit = 2000;  // the longest text the editor stores
}

FieldTextBox::FieldTextBox(int maxChars, QWidget* parent)
    : QPlainTextEdit(parent), maxChars_(maxChars) {
  setTabChangesFocus(true);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  connect(this, &QPlainTextEdit::textChanged, this, &FieldTextBox::CutToMaximum);
}

std::string FieldTextBox::StoredText() const {
  const QString shown = toPlainText();
  if (shown == shownForGiven_) return given_;
  return StoredLineEnds(QtText::FromQt(shown), kLineEndLimit);
}

void FieldTextBox::SetStoredText(const std::string& stored) {
  // One line break for each stored line end, whatever the form it was stored in; the box
  // counts its limit in stored characters, so nothing is cut that fits the slot.
  QString shown = QtText::ToQt(DisplayLineEnds(stored));
  shown.replace("\r\n", "\n");
  given_ = stored;
  setPlainText(shown);
  shownForGiven_ = toPlainText();
}

// One stored byte per character: Windows-1252 has one byte for each character it holds,
// and a character it lacks is stored as one "?".  Characters outside the basic plane take
// two QChars but are one stored byte.
void FieldTextBox::CutToMaximum() {
  if (cutting_) return;
  const QString text = toPlainText();
  const int stored = static_cast<int>(text.toStdU32String().size());
  const int excess = stored - maxChars_;
  if (excess <= 0) return;
  cutting_ = true;
  // What was just typed or pasted sits before the cursor; it loses its end.
  QTextCursor cursor = textCursor();
  const int u32Before = static_cast<int>(text.left(cursor.position()).toStdU32String().size());
  QTextCursor cut(document());
  if (u32Before >= excess) {
    cut.setPosition(cursor.position());
    for (int i = 0; i < excess; ++i)
      cut.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
  } else {
    cut.movePosition(QTextCursor::End);
    for (int i = 0; i < excess; ++i)
      cut.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
  }
  cut.removeSelectedText();
  cutting_ = false;
}

void FieldTextBox::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  emit Left();
}

}  // namespace corvella

/*
 * Lays out the label, word box and close button and turns keys and clicks into two signals. A
 * change of the box's text goes out as WordsChanged. Escape and the button clear and hide the bar
 * before Finished(false) is sent, while Enter or Down sends Finished(true) and leaves the words
 * standing. The bar is hidden until Open.
 */
#include "views/FilterBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "views/QtText.h"

namespace corvella {

FilterBar::FilterBar(QWidget* parent) : QWidget(parent) {
  setObjectName("FilterBar");
  label_ = new QLabel(tr("Filter &bar:"), this);
  edit_ = new QLineEdit(this);
  edit_->setObjectName("FilterWords");
  edit_->setClearButtonEnabled(true);
  edit_->setPlaceholderText(tr("Words the records shown must hold"));
  edit_->setToolTip(
      tr("Shows only the records whose fields in the list hold every word typed, letter "
         "case and accents ignored. Escape clears it, Enter goes to the first record."));
  label_->setBuddy(edit_);
  close_ = new QToolButton(this);
  close_->setObjectName("CloseFilterBar");
  close_->setAutoRaise(true);
  close_->setText(QStringLiteral("\u00D7"));
  close_->setToolTip(tr("Clear the filter bar and close it (Escape)"));
  close_->setAccessibleName(tr("Close the filter bar"));
  // The keyboard closes the bar with Escape; Tab goes from the words to the grid.
  close_->setFocusPolicy(Qt::NoFocus);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 0);
  layout->addWidget(label_);
  layout->addWidget(edit_, 1);
  layout->addWidget(close_);

  connect(edit_, &QLineEdit::textChanged, this, &FilterBar::WordsChanged);
  connect(close_, &QToolButton::clicked, this, [this] {
    Close();
    emit Finished(false);
  });
  // Lets eventFilter see the box's keys before the box does.
  edit_->installEventFilter(this);
  hide();
}

void FilterBar::Open() {
  show();
  edit_->setFocus(Qt::ShortcutFocusReason);
  edit_->selectAll();
}

void FilterBar::Close() {
  edit_->clear();
  hide();
}

void FilterBar::Forget() {
  // Clearing would otherwise send WordsChanged; the blocker holds back the box's signals until the
  // function returns.
  const QSignalBlocker quiet(edit_);
  edit_->clear();
}

QString FilterBar::Words() const {
  return edit_->text();
}

std::string FilterBar::StoredWords(const QString& words) {
  QString plain;
  // Form D splits "ğ" into "g" and a combining breve, which the loop drops. A letter without such
  // a split, like "ø", goes through unchanged.
  const QString decomposed = words.normalized(QString::NormalizationForm_D);
  plain.reserve(decomposed.size());
  for (const QChar c : decomposed) {
    if (c.category() != QChar::Mark_NonSpacing) plain += c;
  }
  return QtText::FromQt(plain);
}

bool FilterBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
      Close();
      emit Finished(false);
      // True ends the key's handling here, so the box never gets it.
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
      emit Finished(true);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace corvella

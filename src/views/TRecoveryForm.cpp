/*
 * Lists the unsaved copies, one row for each entry, with a box for what to do with it. Row k, the
 * box named "Choice" plus k and choices_[k] all belong to entries[k], so the caller can match
 * answers to its own list by index. The form acts on no copy itself: the caller reads ChoiceOf,
 * which looks at the box and not at how the dialog was closed.
 */
#include "views/TRecoveryForm.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "views/OkCancelRow.h"

namespace corvella {

namespace {

// Long file names are shown shortened in the middle; the whole name is the tool tip.
constexpr int kShownFileWidth = 480;

}  // namespace

TRecoveryForm::TRecoveryForm(const std::vector<Entry>& entries, QWidget* parent) : QDialog(parent) {
  setObjectName("TRecoveryForm");
  setWindowTitle(tr("Recover Unsaved Work"));
  auto* intro = new QLabel(
      tr("Corvella Desktop ended before these changes were saved.  Choose for each database "
         "whether to recover its changes, discard them or decide later."),
      this);
  intro->setWordWrap(true);

  auto* rows = new QWidget;
  auto* grid = new QGridLayout(rows);
  const QFontMetrics metrics(font());
  for (int row = 0; row < static_cast<int>(entries.size()); ++row) {
    const Entry& entry = entries[row];
    // The four values go in by one arg call, so a database named "A%2" keeps its "%2"; chained
    // calls would put the file name there.
    QString text =
        tr("%1 — %2\nLast changed %3; changes: %4")
            .arg(entry.database, metrics.elidedText(entry.file, Qt::ElideMiddle, kShownFileWidth),
                 entry.changed, QString::number(entry.changes));
    if (!entry.note.isEmpty()) text += "\n" + entry.note;
    auto* label = new QLabel(text, rows);
    label->setTextFormat(Qt::PlainText);
    label->setToolTip(entry.file);
    auto* choice = new QComboBox(rows);
    choice->setObjectName(QString("Choice%1").arg(row));
    // The order must match the Choice values, because ChoiceOf and SetChoice cast between index
    // and enum; index 0, Recover, is preselected.
    choice->addItems({tr("Recover"), tr("Discard"), tr("Later")});
    choice->setAccessibleName(tr("What to do with %1").arg(entry.database));
    label->setBuddy(choice);
    grid->addWidget(label, row, 0);
    grid->addWidget(choice, row, 1, Qt::AlignTop);
    choices_.push_back(choice);
  }
  grid->setColumnStretch(0, 1);
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(rows);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);

  OkCancelRow buttons = OkCancelRow::Make(
      *this, {.ok = tr("&Continue"), .cancel = tr("Decide &Later"), .cancelName = "Later"});
  OK = buttons.ok;
  Later = buttons.cancel;
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addWidget(scroll, 1);
  layout->addLayout(buttons.layout);
  // The height grows by 64 for each entry up to 560: 3 entries give 352, 7 would give 608 and get
  // 560, and the rest scrolls.
  resize(640, std::min(560, 160 + 64 * static_cast<int>(entries.size())));
  if (!choices_.empty()) choices_.front()->setFocus();
}

// A row outside the list answers Later, so a wrong index neither recovers nor discards anything.
TRecoveryForm::Choice TRecoveryForm::ChoiceOf(int row) const {
  const QComboBox* box = ChoiceBox(row);
  return box ? static_cast<Choice>(box->currentIndex()) : Choice::Later;
}

void TRecoveryForm::SetChoice(int row, Choice choice) {
  if (QComboBox* box = ChoiceBox(row)) box->setCurrentIndex(static_cast<int>(choice));
}

QComboBox* TRecoveryForm::ChoiceBox(int row) const {
  return row >= 0 && row < RowCount() ? choices_[row] : nullptr;
}

}  // namespace corvella

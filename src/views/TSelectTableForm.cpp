/*
 * Lets the user pick one table by name. Each list item carries the name twice: as text to show and
 * as raw bytes under UserRole. Table and SelectTable work on the bytes alone, so the name returned
 * is exactly the one passed in.
 */
#include "views/TSelectTableForm.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "views/OkCancelRow.h"

namespace corvella {

TSelectTableForm::TSelectTableForm(const std::vector<std::string>& tables,
                                   const std::string& offered, QWidget* parent)
    : QDialog(parent) {
  setObjectName("TSelectTableForm");
  setWindowTitle(tr("Import SQLite Table"));
  TablesLabel = new QLabel(tr("&Tables of the SQLite database:"), this);
  Tables = new QListWidget(this);
  Tables->setObjectName("Tables");
  TablesLabel->setBuddy(Tables);
  for (const std::string& table : tables) {
    // A table's name is shown as the file holds it, never read as markup or a shortcut, and
    // kept as its bytes (a name that is no UTF-8 is still the table's).
    auto* item = new QListWidgetItem(QString::fromStdString(table), Tables);
    item->setData(Qt::UserRole, QByteArray::fromStdString(table));
  }
  OkCancelRow buttons = OkCancelRow::Make(*this);
  OK = buttons.ok;
  Cancel = buttons.cancel;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TablesLabel);
  layout->addWidget(Tables);
  layout->addLayout(buttons.layout);
  // OK does nothing while no table is selected, so the dialog stays open.
  connect(OK, &QPushButton::clicked, this, [this] {
    if (!Table().empty()) accept();
  });
  connect(Tables, &QListWidget::itemActivated, this, [this] { accept(); });
  SelectTable(offered);
  // When offered matches no table, the first row is taken; an empty list stays without a
  // selection.
  if (Tables->currentRow() < 0 && Tables->count() > 0) Tables->setCurrentRow(0);
}

std::string TSelectTableForm::Table() const {
  const QListWidgetItem* item = Tables->currentItem();
  // The current item can be deselected, so being current is not enough.
  return item && item->isSelected() ? item->data(Qt::UserRole).toByteArray().toStdString()
                                     : std::string();
}

// A name that is not found leaves the selection as it was; of equal names the last one wins.
void TSelectTableForm::SelectTable(const std::string& table) {
  for (int row = 0; row < Tables->count(); ++row) {
    if (Tables->item(row)->data(Qt::UserRole).toByteArray().toStdString() == table)
      Tables->setCurrentRow(row);
  }
}

}  // namespace corvella

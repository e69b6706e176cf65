#pragma once
// "Import SQLite Table": which table of an SQLite database file becomes the database's
// records.  A list of the file's tables with the one to offer selected, OK and Cancel.

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace corvella {

class TSelectTableForm : public QDialog {
  Q_OBJECT
 public:
  // tables: the file's tables as it names them (UTF-8); offered is selected first.
  TSelectTableForm(const std::vector<std::string>& tables, const std::string& offered,
                   QWidget* parent = nullptr);

  // The table selected; empty when none is.
  std::string Table() const;
  void SelectTable(const std::string& table);

  QLabel* TablesLabel;
  QListWidget* Tables;
  QPushButton* OK;
  QPushButton* Cancel;
};

}  // namespace corvella

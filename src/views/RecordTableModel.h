#pragma once
// The list view's grid contents: one row per record in view, one column per field shown in
// the list.  Nothing is copied: data() formats the one cell asked for from the database.
// The rows and columns are owned by the list view; Reset() tells the grid they changed.

#include <QAbstractTableModel>
#include <QCache>
#include <QPixmap>
#include <vector>

#include "engine/FieldType.h"
#include "exchange/ClipboardTable.h"

namespace corvella {

class CorvellaPDB;

class RecordTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // Texts of a cell are cut to this many characters.
  static constexpr int kMaxCellText = 2000;
  static constexpr int kImageColumnWidth = 161;

  // rows must outlive the model.
  explicit RecordTableModel(const std::vector<int>& rows, QObject* parent = nullptr);

  // Starts showing database (may be null) with the given field slots as columns.
  void Reset(const CorvellaPDB* database, std::vector<int> columnFields);
  // The rows changed (the same database and columns).
  void ResetRows();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  int FieldOfColumn(int column) const;
  // The type of the column's field; NotUsed for a column that does not exist.
  FieldType TypeOfColumn(int column) const;
  int ColumnOfField(int field) const;
  int RecordOfRow(int row) const;
  // Whether the cell is an image cell whose value holds a picture (not absent or blank).
  bool HasPicture(int row, int column) const;
  // The rows (ascending) as the grid shows them, under a row of the column names: a check
  // box is "1" or "0", a picture empty.
  ClipboardRows RowsAsCells(const std::vector<int>& rows) const;
  // The same as spreadsheets paste them (ClipboardTable): tab-separated lines, and an HTML
  // table.
  QString RowsAsText(const std::vector<int>& rows) const;
  QString RowsAsHtml(const std::vector<int>& rows) const;

  // Columns of the list: in display order, every Image field and every field with a
  // list width above 0 (Not Used, Link and Heading fields never have one).
  static std::vector<int> ListColumns(const CorvellaPDB& database);
  // 161 for an Image column, twice the pixels shown otherwise.
  static int ColumnWidth(const CorvellaPDB& database, int field);

  // The picture of an image value, or a null pixmap when the value is absent or blank.
  static QPixmap ImageOf(const CorvellaPDB& database, int record, int field);

 private:
  QVariant CellText(int record, int field) const;

  const std::vector<int>& rows_;
  const CorvellaPDB* database_ = nullptr;
  std::vector<int> columns_;
  // Pictures of recently drawn image cells, keyed by record and field.
  mutable QCache<qint64, QPixmap> images_{256};
};

}  // namespace corvella

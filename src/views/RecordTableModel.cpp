/*
 * Answers the grid's questions about its cells by mapping a row to a record number and a column to
 * a field slot, then reading that field from the database on the spot. Both mappings give -1 when
 * out of range, and the callers turn that into an empty answer. The clipboard rows are built
 * through the same data() and headerData() the grid uses, so copied text matches what is shown.
 * Pictures are costlier to build and go through a small cache.
 */
#include "views/RecordTableModel.h"

#include <QImage>

#include "engine/CorvellaPDB.h"
#include "engine/ImageValue.h"
#include "engine/LineEnds.h"
#include "engine/ListColumns.h"
#include "engine/RecordFraming.h"
#include "views/QtText.h"

namespace corvella {

RecordTableModel::RecordTableModel(const std::vector<int>& rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows) {}

// The database and columns change between the begin and end calls, so views drop their old
// indexes. The pictures must go too: their keys hold just record and field, and the same pair in
// another database would bring up the wrong picture.
void RecordTableModel::Reset(const CorvellaPDB* database, std::vector<int> columnFields) {
  beginResetModel();
  database_ = database;
  columns_ = std::move(columnFields);
  images_.clear();
  endResetModel();
}

void RecordTableModel::ResetRows() {
  beginResetModel();
  endResetModel();
}

// A table's cells have no children, hence 0 for a valid parent. Without a database there are no
// rows either, even if the shared row list still has entries.
int RecordTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !database_ ? 0 : static_cast<int>(rows_.size());
}

int RecordTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

int RecordTableModel::FieldOfColumn(int column) const {
  return column >= 0 && column < static_cast<int>(columns_.size()) ? columns_[column] : -1;
}

// NotUsed also stands for "no database", so a caller that has checked for a particular type may
// use database_ without testing it.
FieldType RecordTableModel::TypeOfColumn(int column) const {
  int field = FieldOfColumn(column);
  return database_ && field >= 0 ? database_->Field(field).type : FieldType::NotUsed;
}

int RecordTableModel::ColumnOfField(int field) const {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i] == field) return static_cast<int>(i);
  }
  return -1;
}

int RecordTableModel::RecordOfRow(int row) const {
  return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[row] : -1;
}

// An index outside the table is invalid and data() answers it with nothing, so such a row comes
// out as empty texts and "0" for its check boxes. Texts carry the same length limit as in the
// grid.
ClipboardRows RecordTableModel::RowsAsCells(const std::vector<int>& rows) const {
  ClipboardRows cells(1);
  for (int column = 0; column < columnCount(); ++column) {
    cells[0].push_back(headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
  }
  for (int row : rows) {
    std::vector<std::string>& line = cells.emplace_back();
    for (int column = 0; column < columnCount(); ++column) {
      const QModelIndex cell = index(row, column);
      if (TypeOfColumn(column) == FieldType::CheckBox) {
        line.push_back(data(cell, Qt::CheckStateRole) == Qt::Checked ? "1" : "0");
      } else {
        line.push_back(data(cell, Qt::DisplayRole).toString().toStdString());
      }
    }
  }
  return cells;
}

QString RecordTableModel::RowsAsText(const std::vector<int>& rows) const {
  return QString::fromStdString(ClipboardTable::ToTabSeparated(RowsAsCells(rows)));
}

QString RecordTableModel::RowsAsHtml(const std::vector<int>& rows) const {
  return QString::fromStdString(ClipboardTable::ToHtml(RowsAsCells(rows)));
}

std::vector<int> RecordTableModel::ListColumns(const CorvellaPDB& database) {
  return ListColumnSlots(database);
}

int RecordTableModel::ColumnWidth(const CorvellaPDB& database, int field) {
  if (database.Field(field).type == FieldType::Image) return kImageColumnWidth;
  return 2 * database.Field(field).pixelsShown;
}

// Looks at the stored bytes without building the picture, by the same test that ImageOf applies.
bool RecordTableModel::HasPicture(int row, int column) const {
  if (TypeOfColumn(column) != FieldType::Image) return false;
  const int record = RecordOfRow(row);
  if (record < 0) return false;
  // Byte 0 of an image value is set when a pixel is black.
  auto value = GetValueBytes(database_->GetRecordData(record), FieldOfColumn(column));
  return !value.empty() && value[0] != 0;
}

QPixmap RecordTableModel::ImageOf(const CorvellaPDB& database, int record, int field) {
  auto buffer = database.CreateEditBuffer(record);
  if (!buffer) return {};
  auto value = buffer->Slot(field);
  if (value.empty() || value[0] == 0) return {};
  ImagePixels pixels;
  BitsToImage(pixels, value);
  QImage image(ImagePixels::kWidth, ImagePixels::kHeight, QImage::Format_RGB32);
  for (int y = 0; y < ImagePixels::kHeight; ++y) {
    for (int x = 0; x < ImagePixels::kWidth; ++x) {
      std::uint32_t colour = pixels.At(x, y);  // blue << 16 | green << 8 | red
      // The value's lowest byte is red, while qRgb takes red first: 0xFF8000 gives red 0, green
      // 128 and blue 255.
      image.setPixel(x, y, qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    }
  }
  return QPixmap::fromImage(image);
}

QVariant RecordTableModel::CellText(int record, int field) const {
  std::string text;
  if (!database_->GetFieldText(record, field, text, kMaxCellText, false, true)) return {};
  // Shown with CR LF line ends; Qt draws a line break for the LF alone.
  std::string shown = DisplayLineEnds(text, kMaxCellText + 1);
  // Dropping each CR turns "a\r\nb" into "a\nb", which is one line break.
  std::string withoutCR;
  withoutCR.reserve(shown.size());
  for (char c : shown) {
    if (c != '\r') withoutCR += c;
  }
  return QtText::ToQt(withoutCR);
}

// Image and check box fields answer just the roles handled in their own branches and return before
// the text roles, so neither shows a text in the grid.
QVariant RecordTableModel::data(const QModelIndex& index, int role) const {
  if (!database_ || !index.isValid()) return {};
  int record = RecordOfRow(index.row());
  int field = FieldOfColumn(index.column());
  if (record < 0 || field < 0) return {};
  FieldType type = database_->Field(field).type;

  if (type == FieldType::Image) {
    if (role == Qt::DecorationRole) {
      // Widened before multiplying so that a large record number cannot overflow an int. Keys stay
      // distinct as long as field is below kFieldSlots.
      qint64 key = static_cast<qint64>(record) * kFieldSlots + field;
      if (QPixmap* cached = images_.object(key)) return *cached;
      QPixmap picture = ImageOf(*database_, record, field);
      if (picture.isNull()) return {};
      // The cache owns the new pixmap and deletes it when it makes room; callers get a copy, so
      // eviction cannot pull a picture from under them. Blank values return earlier and take no
      // place in the cache.
      images_.insert(key, new QPixmap(picture));
      return picture;
    }
    // What a screen reader says of a cell that shows no text.
    if (role == Qt::AccessibleTextRole) {
      // Asking for the decoration builds the picture if needed and leaves it cached for the next
      // paint.
      return data(index, Qt::DecorationRole).isValid() ? tr("Picture") : tr("No picture");
    }
    return {};
  }
  if (type == FieldType::CheckBox) {
    if (role != Qt::CheckStateRole && role != Qt::AccessibleTextRole) return {};
    std::string text;
    // A field that gives no text counts as not ticked, so the cell still shows an empty box.
    bool ticked = database_->GetFieldText(record, field, text, kMaxCellText, false, true) &&
                  !text.empty() && text[0] == '1';
    if (role == Qt::AccessibleTextRole) return ticked ? tr("Yes") : tr("No");
    return ticked ? Qt::Checked : Qt::Unchecked;
  }
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return CellText(record, field);
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignTop);
  return {};
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The tooltip holds the whole name, which a narrow column shows cut short.
  if (!database_ || orientation != Qt::Horizontal ||
      (role != Qt::DisplayRole && role != Qt::ToolTipRole)) {
    // The base class numbers the rows from 1 in the vertical header.
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  int field = FieldOfColumn(section);
  if (field < 0) return {};
  return QtText::ToQt(database_->Field(field).Name());
}

Qt::ItemFlags RecordTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Shown only: the grid never edits, the record editor does.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace corvella

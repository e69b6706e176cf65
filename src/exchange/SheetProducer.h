#pragma once
// A worksheet part of the workbook export, made a batch of rows at a time so that a sheet
// of many records never sits whole in memory: the text before the rows, the row of field
// names, one row per record of the table, the rows that only kept formats, then the text
// after the rows.  A new sheet is written from a template; an existing one keeps every
// element but its rows, and of those the formats of rows and cells.

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/OutputTable.h"
#include "exchange/SheetRowWriter.h"
#include "exchange/ZipPackage.h"

namespace corvella {

// What clearing a sheet's rows kept of them.
struct KeptFormats {
  std::map<int, KeptRow> rows;  // by row number
  bool hadFormulas = false;
};

class SheetProducer final : public ZipPackage::PartProducer {
 public:
  // A new sheet holding the table (the table must outlive the producer).
  static std::unique_ptr<SheetProducer> ForNewSheet(const OutputTable& table,
                                                    bool linkedAsShownValue);
  // The existing sheet part cleared and refilled; nothing when the part is not a
  // worksheet.  hadFormulas tells whether the cleared rows held formulas.
  static std::unique_ptr<SheetProducer> ForExistingSheet(const std::string& bytes,
                                                         const OutputTable& table,
                                                         bool linkedAsShownValue,
                                                         bool& hadFormulas);

  SheetProducer(const OutputTable& table, bool linkedAsShownValue, KeptFormats kept,
                std::string prefix, std::string head, std::string tail);

  void Restart() override;
  std::string_view Next() override;
  // How many records rows were made so far; may be asked from another thread than the one
  // making them (for the progress of the export).
  int RowsMade() const { return rowsMade_.load(std::memory_order_relaxed); }

 private:
  // Small enough to stay in the processor's cache between being written and compressed.
  static constexpr std::size_t kPieceSize = 1 << 16;
  enum class Stage { Head, Names, Records, FormatOnlyRows, Tail, Done };

  void Advance();
  void WriteRecordRow(int row);
  const KeptRow* KeptRowOf(int row) const;

  const OutputTable& table_;
  const bool linkedAsShownValue_;
  const KeptFormats kept_;
  const std::string head_;
  const std::string tail_;
  std::string piece_;
  SheetRowWriter writer_;
  std::vector<std::string> texts_;
  Stage stage_ = Stage::Head;
  int row_ = 0;
  std::atomic<int> rowsMade_{0};
  std::map<int, KeptRow>::const_iterator formatOnly_;
};

}  // namespace corvella

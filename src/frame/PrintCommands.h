#pragma once
// File > Print and Print Preview: the records of the active database one below the other
// as the record editor shows them ("Record View Format", following links) or the list
// view's grid ("List View Format"), on a printer or into a PDF file chosen in the print
// dialog, or shown page by page before printing.  The grid's print settings are asked for
// after the print dialog, starting from the orientation chosen there, and kept by the list
// view; its preview shows the last confirmed.

#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <vector>

class QPagedPaintDevice;
class QPrinter;

namespace corvella {

class CorvellaPDB;
class TDatabaseListView;
class TDBListView;

class PrintCommands : public QObject {
  Q_OBJECT
 public:
  explicit PrintCommands(TDatabaseListView& frame);

  void FilePrintExecute();
  void FilePrintPreviewExecute();
  void RecordViewFormatClick();
  void PrintListView();

 private:
  enum class Format { None, RecordView, ListView };
  // What is printed: the records in view of the active list view, or the one record of an
  // active record editor (committed and closed first).
  struct Scope {
    QPointer<TDBListView> view;
    std::vector<int> records;
    bool oneRecord = false;
  };

  // The record editor's record when an editor is active, else the format dialog's choice.
  Format ChooseFormat();
  Scope TakeScope();
  // Presets the file that the print dialog offers to print into: beside the database.
  void SuggestPdfFile(QPrinter& printer, const CorvellaPDB& database);
  // The frame's print dialog on printer; true when confirmed.
  bool AskPrinter(QPrinter& printer);
  // The grid's print settings of view, starting from the orientation the print dialog
  // chose, kept there when confirmed; true when confirmed.
  bool AskGridSettings(TDBListView& view, QPageLayout::Orientation chosen);
  void PrintScope(const Scope& scope, Format format);
  // Prints into the PDF file the print dialog chose, through the file writer; says why when
  // the file could not be written.
  void PrintToPdfFile(QPrinter& printer, const Scope& scope, Format format, int copies);
  enum class Outcome { Printed, Failed, Cancelled };
  // Paints the document `copies` times on printer (each copy whole, counts afresh), showing
  // its progress with a Cancel button (not for the preview); for the preview, which shows
  // the pages scaled down, pictures are scaled smoothly.  Failed when painting could not
  // start or end; Cancelled when the person stopped it (the caller throws the pages away).
  Outcome Paint(QPagedPaintDevice& printer, const Scope& scope, Format format, int copies,
                bool preview = false);

  TDatabaseListView& frame_;
};

}  // namespace corvella

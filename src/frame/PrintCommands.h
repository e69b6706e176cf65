#pragma once
// File > Print: the records of the active database one below the other as the record
// editor shows them ("Record View Format", following links) or the list view's grid
// ("List View Format"), on a printer or into a PDF file chosen in the print dialog.

#include <QObject>

class QPrinter;

namespace corvella {

class TDatabaseListView;

class PrintCommands : public QObject {
  Q_OBJECT
 public:
  explicit PrintCommands(TDatabaseListView& frame);

  void FilePrintExecute();
  void RecordViewFormatClick();
  void PrintListView();

 private:
  // The frame's print dialog on printer; true when confirmed.  The copies asked for are
  // taken over by the caller (each copy is printed as a whole document).
  bool AskPrinter(QPrinter& printer);

  TDatabaseListView& frame_;
};

}  // namespace corvella

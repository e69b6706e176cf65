#include "frame/PrintCommands.h"

#include <QAction>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "engine/AtomicFileWriter.h"
#include "engine/CorvellaPDB.h"
#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "exchange/LinkedDatabases.h"
#include "exchange/OutputTable.h"
#include "frame/FrameActions.h"
#include "frame/RecordsShownQuestion.h"
#include "frame/TDatabaseListView.h"
#include "views/FileNameExtension.h"
#include "views/GridPrinter.h"
#include "views/PdfOutput.h"
#include "views/QtPath.h"
#include "views/QtText.h"
#include "views/RecordViewPrintJob.h"
#include "views/TDBListView.h"
#include "views/TEditRecord.h"
#include "views/TGridPrintSettings.h"
#include "views/TPrintOutputFormat.h"

namespace corvella {

PrintCommands::PrintCommands(TDatabaseListView& frame) : QObject(&frame), frame_(frame) {
  FrameActions& a = frame.Actions();
  connect(a.FilePrint, &QAction::triggered, this, &PrintCommands::FilePrintExecute);
  connect(a.FilePrintPreview, &QAction::triggered, this, &PrintCommands::FilePrintPreviewExecute);
}

PrintCommands::Format PrintCommands::ChooseFormat() {
  if (frame_.ActiveEditor()) return Format::RecordView;
  TPrintOutputFormat dialog(&frame_);
  if (frame_.RunDialog(dialog) != QDialog::Accepted) return Format::None;
  switch (dialog.Choice()) {
    case TPrintOutputFormat::RecordView:
      return Format::RecordView;
    case TPrintOutputFormat::ListView:
      return Format::ListView;
    // Anything else counts as a cancel: FilePrintExecute then prints nothing, and the preview
    // returns before TakeScope could close an editor.
    default:
      return Format::None;
  }
}

void PrintCommands::FilePrintExecute() {
  const Format format = ChooseFormat();
  if (format == Format::RecordView) RecordViewFormatClick();
  if (format == Format::ListView) PrintListView();
}

void PrintCommands::RecordViewFormatClick() {
  PrintScope(TakeScope(), Format::RecordView);
}

void PrintCommands::PrintListView() {
  PrintScope(TakeScope(), Format::ListView);
}

void PrintCommands::FilePrintPreviewExecute() {
  const Format format = ChooseFormat();
  if (format == Format::None) return;
  const Scope scope = TakeScope();
  if (!scope.view) return;
  QPrinter printer;
  printer.setPageOrientation(QPageLayout::Portrait);
  SuggestPdfFile(printer, *scope.view->Database);
  QPrintPreviewDialog preview(&printer, &frame_);
  preview.setObjectName("PrintPreview");
  preview.setWindowTitle(tr("Print Preview"));
  // The preview asks for its pages whenever it needs them, possibly several times, so Paint must
  // give the same result from the same scope each time. Capturing scope by reference works because
  // preview is destroyed before it when this method returns.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this, &scope, format](QPrinter* target) { Paint(*target, scope, format, 1, true); });
  frame_.RunDialog(preview);
}

PrintCommands::Scope PrintCommands::TakeScope() {
  Scope scope;
  scope.oneRecord = frame_.ActiveEditor() != nullptr;
  TDBListView* view = frame_.ActiveListView();  // commits and closes an editor
  if (!view || !view->Database || !view->Database->IsLoaded()) return scope;
  scope.view = view;
  if (scope.oneRecord) {
    scope.records.push_back(view->CurrentRecord);
  } else {
    scope.records = view->Database->RecordsInView();
  }
  return scope;
}

void PrintCommands::SuggestPdfFile(QPrinter& printer, const CorvellaPDB& database) {
  printer.setOutputFileName(
      QtPath::ToQt(WithExtension(frame_.Outputs().BasePath(database), "pdf")));
  // Naming the file chose printing into it; a printer of the system stays the first choice.
  if (!QPrinterInfo::availablePrinters().isEmpty()) printer.setOutputFormat(QPrinter::NativeFormat);
}

bool PrintCommands::AskPrinter(QPrinter& printer) {
  QPrintDialog dialog(&printer, &frame_);
  dialog.setObjectName("PrintDialog");
  dialog.setOption(QAbstractPrintDialog::PrintCollateCopies);
  if (frame_.RunDialog(dialog) != QDialog::Accepted) return false;
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    frame_.Outputs().Remember(QtPath::FromQt(printer.outputFileName()));
  }
  return true;
}

bool PrintCommands::AskGridSettings(TDBListView& view, QPageLayout::Orientation chosen) {
  TGridPrintSettings dialog(&frame_);
  GridPrintSettings start = view.PrintSettings;
  start.orientation = chosen;
  dialog.Load(start, QtText::ToQt(view.Database->GetDatabaseName()));
  if (frame_.RunDialog(dialog) != QDialog::Accepted) return false;
  dialog.Store(view.PrintSettings);
  return true;
}

void PrintCommands::PrintScope(const Scope& scope, Format format) {
  if (!scope.view) return;
  if (!scope.oneRecord &&
      !RecordsShownQuestion::Confirm(*scope.view, frame_.Prompts(), RecordsShownQuestion::kPrint)) {
    return;
  }
  QPrinter printer;
  printer.setPageOrientation(QPageLayout::Portrait);
  const QString name = QtText::ToQt(scope.view->Database->GetDatabaseName());
  if (format == Format::ListView) {
    printer.setDocName(name);
  } else {
    printer.setDocName(name +
                       (scope.oneRecord ? ": Single Record" : ": All Records Within Filter Range"));
  }
  SuggestPdfFile(printer, *scope.view->Database);
  // The grid's paper follows the print dialog too: it starts from the grid's orientation,
  // and what it chose is where the grid's own settings start.
  if (format == Format::ListView) printer.setPageOrientation(scope.view->PrintSettings.orientation);
  if (!AskPrinter(printer) || !scope.view) return;
  if (format == Format::ListView &&
      !AskGridSettings(*scope.view, printer.pageLayout().orientation())) {
    return;
  }
  // Each copy is printed as a whole document, so the printer is asked for one.
  const int copies = std::max(1, printer.copyCount());
  printer.setCopyCount(1);
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    PrintToPdfFile(printer, scope, format, copies);
    return;
  }
  const Outcome outcome = Paint(printer, scope, format, copies);
  if (outcome == Outcome::Cancelled) {
    frame_.SetFrameStatus(CORVELLA_TEXT("Core", "Cancelled"));
  } else if (outcome == Outcome::Failed) {
    frame_.Prompts().ShowMessage(
        CORVELLA_TEXT("Core", "Unable to print: the printer could not be started."),
        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
  }
}

void PrintCommands::PrintToPdfFile(QPrinter& printer, const Scope& scope, Format format,
                                   int copies) {
  // Qt's printer would write the file itself, in place and without a check: through the
  // file writer every byte is checked and an old file is replaced only by a complete one.
  const std::string path = QFile::encodeName(printer.outputFileName()).toStdString();
  AtomicFileWriter file(path);
  bool written = file.Open();
  if (written) {
    PdfOutput output(file);
    QPdfWriter& pdf = output.Writer();
    pdf.setResolution(printer.resolution());
    pdf.setPageLayout(printer.pageLayout());
    pdf.setTitle(printer.docName());
    pdf.setCreator(printer.creator());
    const Outcome outcome = Paint(pdf, scope, format, copies);
    if (outcome == Outcome::Cancelled) {
      // No part of the file is left, and an old file of the name stays as it was.
      frame_.SetFrameStatus(CORVELLA_TEXT("Core", "Cancelled"));
      return;
    }
    written = outcome == Outcome::Printed && output.Finish() && file.Commit();
  }
  if (!written) {
    frame_.Prompts().ShowMessage(
        TextPattern::Fill(CORVELLA_TEXT("Core", "Unable to print into the file %1.\n%2"),
                          {TextPattern::Path(path), TextPattern::Path(file.FailureReason())}),
        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
  }
}

PrintCommands::Outcome PrintCommands::Paint(QPagedPaintDevice& printer, const Scope& scope,
                                            Format format, int copies, bool preview) {
  if (!scope.view || !scope.view->Database) return Outcome::Failed;
  CorvellaPDB& database = *scope.view->Database;
  // The grid's own paper settings; the record printout keeps the printer's.
  if (format == Format::ListView) scope.view->PrintSettings.ApplyTo(printer);
  QPainter painter;
  if (!painter.begin(&printer)) return Outcome::Failed;
  // The preview shows the page scaled down: pictures are scaled smoothly there, so that
  // their one-pixel lines stay visible.  Paper and PDF files get the pixels as they are.
  if (preview) painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Paper and files show how far the job came, and can be stopped; the preview draws only
  // the pages it shows.
  UserPrompts& prompts = frame_.Prompts();
  int before = 0;  // what the copies before counted
  std::function<bool(int)> goOn;
  if (!preview) {
    goOn = [&](int done) {
      prompts.ProgressPosition(before + done);
      return !prompts.ProgressCancelled();
    };
  }
  const auto startProgress = [&](int total) {
    if (!preview) prompts.ProgressStart(CORVELLA_TEXT("Core", "Printing..."), 0, total);
  };
  bool whole = true;
  if (format == Format::ListView) {
    const OutputTable table(database, OutputMode::Print, frame_.Settings().exportLinkedAs != 0,
                            scope.view->RowRecords);
    GridPrinter grid(table, scope.view->PrintSettings, QtText::ToQt(database.GetDatabaseName()));
    const int perCopy = 2 * table.RowCount();  // laid out, then painted
    startProgress(perCopy * copies);
    for (int copy = 0; copy < copies && whole; ++copy) {
      if (copy > 0) printer.newPage();
      before = copy * perCopy;
      whole = grid.Print(printer, painter, goOn);
    }
  } else {
    LinkedDatabases links(frame_.LinkedServices());
    startProgress(static_cast<int>(scope.records.size()) * copies);
    whole =
        RecordViewPrintJob::Paint(printer, painter, database, scope.records, links, copies, goOn);
  }
  if (!preview) prompts.ProgressEnd();
  if (!whole) {
    // A printer drops the job; the caller throws a file away.
    if (auto* paper = dynamic_cast<QPrinter*>(&printer)) paper->abort();
    painter.end();
    return Outcome::Cancelled;
  }
  return painter.end() ? Outcome::Printed : Outcome::Failed;
}

}  // namespace corvella

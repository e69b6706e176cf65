/*
 * Turns what the clipboard holds into new records and reports the result. HTML is tried first, and
 * plain text is read only when the HTML gave no rows, so a copied table keeps its cells. Empty
 * content or refused access ends the paste with a status text before any record is added;
 * otherwise the view is refreshed and messages come before the final count.
 */
#include "frame/ClipboardPaste.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "engine/CorvellaPDB.h"
#include "engine/TranslatableText.h"
#include "exchange/ClipboardTable.h"
#include "exchange/CsvDialect.h"
#include "exchange/DatabaseSecurity.h"
#include "exchange/RecordPaste.h"
#include "frame/TDatabaseListView.h"
#include "views/TDBListView.h"

namespace corvella {

void PasteClipboardRows(TDatabaseListView& frame, TDBListView& view) {
  if (!view.Database || !view.Database->IsLoaded()) return;
  CorvellaPDB& database = *view.Database;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ClipboardRows cells;
  std::string text;
  if (data && data->hasHtml()) cells = ClipboardTable::FromHtml(data->html().toStdString());
  if (cells.empty() && data && data->hasText()) text = data->text().toStdString();
  // Without cells the text decides alone: an empty string, or one of just spaces, tabs and line
  // ends, has no other character, so the search gives npos. Missing clipboard data leaves both
  // empty and ends here too.
  if (cells.empty() && text.find_first_not_of(" \t\r\n") == std::string::npos) {
    view.SetStatusText(CORVELLA_TEXT("Core", "Nothing to paste"), 0);
    return;
  }
  // Asked once for the whole paste.
  if (DatabaseSecurity::CheckAccess(database, AccessAction::AddRecords, true) !=
      DatabaseSecurity::kAllowed) {
    view.SetStatusText(CORVELLA_TEXT("Core", "Action Not Allowed"), 0);
    return;
  }
  const char separator =
      frame.Settings().csvSeparator == '\0' ? kDefaultCsvSeparator : frame.Settings().csvSeparator;
  // When cells has rows, text was not read and is still empty; the separator matters for the text
  // form alone.
  const RecordPasteResult pasted = cells.empty() ? RecordPaste::Paste(database, text, separator)
                                                 : RecordPaste::Paste(database, cells);
  frame.EnableSave(database.IsModified());
  view.RefreshView();
  UserPrompts& prompts = frame.Prompts();
  // With 10 rows pasted and 7 added, 7 < 10 brings the message; the 7 records stay in the
  // database.
  if (pasted.added < pasted.rows) {
    prompts.ShowMessage(
        TextPattern::Fill(CORVELLA_TEXT("Core", "The database is full: %1 of the %2 rows were "
                                                "added."),
                          {TextPattern::Number(pasted.added), TextPattern::Number(pasted.rows)}),
        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Warning);
  }
  if (pasted.replaced > 0) {
    prompts.ShowMessage(
        TextPattern::Fill(CORVELLA_TEXT("Core", "%1 characters of the pasted rows have no place "
                                                "in the database's character set "
                                                "(Windows-1252) and were pasted as \"?\"."),
                          {TextPattern::Number(static_cast<long long>(pasted.replaced))}),
        CORVELLA_TEXT("Core", "INFO"), MessageIcon::Warning);
  }
  // The refill reported "OK"; the paste's outcome is what stays.
  view.SetStatusText(TextPattern::Fill(CORVELLA_TEXT("Core", "Records added: %1"),
                                       {TextPattern::Number(pasted.added)}),
                     0);
}

}  // namespace corvella

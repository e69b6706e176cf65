#pragma once
// Edit > Paste in a list view: the rows on the clipboard (a spreadsheet's cells, lines of a
// text, a web page's table) become new records of its database (RecordPaste), when the
// database allows adding records; one step that Undo takes back, the status bar saying how
// many were added.

namespace corvella {

class TDatabaseListView;
class TDBListView;

void PasteClipboardRows(TDatabaseListView& frame, TDBListView& view);

}  // namespace corvella

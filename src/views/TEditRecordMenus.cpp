/*
 * Carries out the commands that the record editor's menus send to its fields. The edit commands
 * look up the focused text control at the moment of the call. The date, time and image menus open
 * without waiting for a choice: opening one records its position or surface in DateMenuTarget,
 * TimeMenuTarget or ImageMenuTarget, and the click handler that runs later acts on that record.
 * The handlers do nothing while no target is set. A picture that is pasted, loaded or cleared goes
 * to the surface first, and its field is then marked as changed in the database; copying and
 * saving mark nothing.
 */
#include "views/TEditRecord.h"
// The Edit menu on the fields, the date and time menus and the image menu.

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "app/FieldEntryText.h"
#include "engine/AtomicFileWriter.h"
#include "engine/CaseInsensitive.h"
#include "engine/CorvellaPDB.h"
#include "engine/TranslatableText.h"
#include "engine/UserPrompts.h"
#include "exchange/DatabaseSecurity.h"
#include "exchange/LinkedDatabases.h"
#include "exchange/MappedFile.h"
#include "exchange/PictureFile.h"
#include "views/DateTimePicker.h"
#include "views/FieldTextBox.h"
#include "views/ImageSurface.h"
#include "views/ListViewHost.h"
#include "views/QtText.h"
#include "views/TDBListView.h"
#include "views/TEditPopupList.h"
#include "views/TPopupListForm.h"

namespace corvella {

// ---- Edit menu ------------------------------------------------------------------------

QWidget* TEditRecord::FocusedTextControl() const {
  // Focus may be null when no widget of the program has it. Without the test for that below, a
  // null focus would equal the null pointer of a position that has no such control.
  QWidget* focus = QApplication::focusWidget();
  for (int position = 0; position < kPositions; ++position) {
    if (focus && (focus == NumberEdits[position] || focus == TextMemos[position])) return focus;
  }
  return nullptr;
}

// Returns whether a field's text control had the focus, not whether text was cut: with nothing
// selected the answer is still true. CopyFieldText and PasteFieldText answer in the same way, so a
// caller can tell when the command belongs to some other widget.
bool TEditRecord::CutFieldText() {
  QWidget* focus = FocusedTextControl();
  // The control is of one class or the other, so at most one of the two casts succeeds. With no
  // focused field both give null and nothing is done.
  if (auto* edit = qobject_cast<QLineEdit*>(focus)) edit->cut();
  if (auto* box = qobject_cast<FieldTextBox*>(focus)) box->cut();
  return focus != nullptr;
}

bool TEditRecord::CopyFieldText() {
  QWidget* focus = FocusedTextControl();
  if (auto* edit = qobject_cast<QLineEdit*>(focus)) edit->copy();
  if (auto* box = qobject_cast<FieldTextBox*>(focus)) box->copy();
  return focus != nullptr;
}

bool TEditRecord::PasteFieldText() {
  QWidget* focus = FocusedTextControl();
  if (auto* edit = qobject_cast<QLineEdit*>(focus)) edit->paste();
  if (auto* box = qobject_cast<FieldTextBox*>(focus)) box->paste();
  return focus != nullptr;
}

// ---- Date and time menus --------------------------------------------------------------

void TEditRecord::OpenDateMenu(int position) {
  // popup() returns at once, so the position must be kept here for the click handler that runs
  // after the user chooses.
  DateMenuTarget = position;
  // The menu hangs from the popup button if the position has one, otherwise from the picker
  // itself, so one of the two must exist.
  QWidget* anchor = PopupButtons[position] ? static_cast<QWidget*>(PopupButtons[position])
                                           : DateTimePickers[position];
  dateMenu_->popup(anchor->mapToGlobal(QPoint(0, 60)));
}

void TEditRecord::OpenTimeMenu(int position) {
  TimeMenuTarget = position;
  QWidget* anchor = PopupButtons[position] ? static_cast<QWidget*>(PopupButtons[position])
                                           : DateTimePickers[position];
  timeMenu_->popup(anchor->mapToGlobal(QPoint(0, 60)));
}

namespace {

// Puts a day number into a picker, and does nothing for a position without one. The tick is passed
// separately because an unticked picker still holds some date.
void ShowDay(DateTimePicker* picker, DayNumber day, bool ticked) {
  if (!picker) return;
  int month = 1, dayOfMonth = 1, year = 1904;
  DayNumberToDate(day, month, dayOfMonth, year);
  picker->SetDate(QDate(year, month, dayOfMonth));
  picker->SetTicked(ticked);
}

}  // namespace

void TEditRecord::TodayClick() {
  if (DateMenuTarget < 0) return;
  // Today comes from the database context's time source rather than from the system clock
  // directly, so the handlers here agree with whatever that source reports.
  ShowDay(DateTimePickers[DateMenuTarget], TodayAsDayNumber(Database().Context().Time()), true);
}

void TEditRecord::TomorrowClick() {
  if (DateMenuTarget < 0) return;
  // Adding to the day number, before it is split into month, day and year, lets the conversion
  // carry over month and year ends: 31 January plus 1 comes out as 1 February.
  ShowDay(DateTimePickers[DateMenuTarget], TodayAsDayNumber(Database().Context().Time()) + 1, true);
}

void TEditRecord::OneWeekClick() {
  if (DateMenuTarget < 0) return;
  ShowDay(DateTimePickers[DateMenuTarget], TodayAsDayNumber(Database().Context().Time()) + 7, true);
}

void TEditRecord::NoDate1Click() {
  if (DateMenuTarget < 0) return;
  // Day number 0 stands for no date, and the cleared tick is what shows it.
  ShowDay(DateTimePickers[DateMenuTarget], 0, false);
}

void TEditRecord::ChooseDateClick() {
  if (DateMenuTarget < 0 || !DateTimePickers[DateMenuTarget]) return;
  // The date already in the picker is kept; it is ticked and its editor gets the focus so that the
  // user can type over it.
  DateTimePickers[DateMenuTarget]->SetTicked(true);
  DateTimePickers[DateMenuTarget]->Editor()->setFocus();
}

void TEditRecord::CurrentTimeClick() {
  if (TimeMenuTarget < 0 || !DateTimePickers[TimeMenuTarget]) return;
  const TimeValue now = NowAsTimeValue(Database().Context().Time());
  DateTimePickers[TimeMenuTarget]->SetTime(QTime(now.hours, now.minutes, now.seconds));
  DateTimePickers[TimeMenuTarget]->SetTicked(true);
}

void TEditRecord::NoTimeClick() {
  if (TimeMenuTarget < 0 || !DateTimePickers[TimeMenuTarget]) return;
  // The time goes back to midnight, but it is the cleared tick that tells "no time" from a real
  // 00:00, which CurrentTimeClick would leave ticked.
  DateTimePickers[TimeMenuTarget]->SetTime(QTime(0, 0));
  DateTimePickers[TimeMenuTarget]->SetTicked(false);
}

void TEditRecord::ChooseTimeClick() {
  if (TimeMenuTarget < 0 || !DateTimePickers[TimeMenuTarget]) return;
  DateTimePickers[TimeMenuTarget]->SetTicked(true);
  DateTimePickers[TimeMenuTarget]->Editor()->setFocus();
}

// ---- Image menu -----------------------------------------------------------------------

void TEditRecord::OpenImageMenu(ImageSurface* surface, const QPoint& at) {
  // The point is in the surface's own coordinates and is mapped to the screen for the menu.
  ImageMenuTarget = surface;
  imageMenu_->popup(surface->mapToGlobal(at));
}

namespace {

// Finds the position that shows the surface and marks its field. Positions and field slots differ,
// so fieldOrder translates: a surface at position 2 with fieldOrder[2] equal to 5 marks slot 5. A
// surface found at no position marks nothing.
void MarkImageChanged(TEditRecord& editor, ImageSurface* surface) {
  for (int position = 0; position < TEditRecord::kPositions; ++position) {
    if (editor.Images[position] == surface) {
      const int slot = editor.Database().Master().fieldOrder[position];
      editor.Database().MarkFieldChanged(slot);
    }
  }
}

}  // namespace

void TEditRecord::CopyToClipboard1Click() {
  if (ImageMenuTarget) QApplication::clipboard()->setImage(ImageMenuTarget->Picture());
}

void TEditRecord::PasteFromClipboard1Click() {
  if (!ImageMenuTarget) return;
  const QMimeData* held = QApplication::clipboard()->mimeData();
  if (!held || !held->hasImage()) return;  // no picture: nothing happens
  ImageMenuTarget->TakePicture(QApplication::clipboard()->image());
  // Marked after the checks above, so a paste without a picture leaves the record unchanged.
  MarkImageChanged(*this, ImageMenuTarget);
}

void TEditRecord::SaveToFile1Click() {
  if (!ImageMenuTarget) return;
  FileDialogRequest request;
  request.mode = FileDialogRequest::Mode::Save;
  request.title = CORVELLA_TEXT("Core", "Save Picture");
  request.filter =
      CORVELLA_TEXT("Core", "PNG Pictures (*.png)|*.png|Bitmap Pictures (*.bmp)|*.bmp");
  request.defaultExtension = "png";
  request.promptOverwrite = true;
  auto chosen = prompts_.ChooseFile(request);
  // A cancelled dialog ends quietly, without the error message.
  if (!chosen || chosen->empty()) return;
  // The name's ending picks the format, in upper or lower case; a name that does not end in ".bmp"
  // is written as PNG. The length test comes first because for a shorter name, such as "a.b", the
  // subtraction would wrap around and substr would throw.
  const bool bitmap =
      chosen->size() >= 4 &&
      CaseInsensitive::Equal(std::string_view(*chosen).substr(chosen->size() - 4), ".bmp");
  // Made in memory, then written beside the old file and put in its place only when every
  // byte was written (or written into a device or pipe).
  QByteArray bytes;
  QBuffer buffer(&bytes);
  AtomicFileWriter file(*chosen);
  // The steps run from left to right and stop at the first failure. The picture is reduced to one
  // bit per pixel and encoded before the file is opened, so a failed encoding does not reach the
  // target, and Commit comes last.
  if (!buffer.open(QIODevice::WriteOnly) ||
      !ImageMenuTarget->Picture()
           .convertToFormat(QImage::Format_Mono)
           .save(&buffer, bitmap ? "BMP" : "PNG") ||
      !file.Open() || !file.Write(std::string_view(bytes.constData(), bytes.size())) ||
      !file.Commit()) {
    prompts_.ShowMessage(CORVELLA_TEXT("Core", "ERROR: Could not save the picture!"),
                         CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
  }
}

void TEditRecord::LoadfromFile1Click() {
  if (!ImageMenuTarget) return;
  FileDialogRequest request;
  request.mode = FileDialogRequest::Mode::Open;
  request.title = CORVELLA_TEXT("Core", "Load Picture");
  request.filter = CORVELLA_TEXT(
      "Core",
      "Pictures (*.png;*.bmp;*.jpg;*.jpeg;*.gif)|*.png;*.bmp;*.jpg;*.jpeg;*.gif|All Files "
      "(*.*)|*.*");
  auto chosen = prompts_.ChooseFile(request);
  if (!chosen || chosen->empty()) return;
  // The file is read by its own bytes' name, and only a regular file is: a pipe would keep
  // the window waiting for a writer.
  const std::unique_ptr<MappedFile> file = MappedFile::OpenRegular(*chosen);
  QImage picture;
  if (file) {
    // fromRawData does not copy, so the bytes stay those of the mapped file. The file is declared
    // outside this block and therefore outlives the reader.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(file->Bytes().data()),
                                               static_cast<qsizetype>(file->Size()));
    QBuffer buffer(&bytes);
    // No format is given, so Qt recognizes the picture by its content and not by the file name's
    // extension.
    QImageReader reader(&buffer);
    picture = reader.read();
  }
  if (!picture.isNull()) {
    ImageMenuTarget->TakePicture(picture);
  } else {
    // The program's own reader knows the bitmaps Qt may not.
    ImageValueBytes value{};
    // A file that could not be opened and one that neither reader understands end in the same
    // message. The return leaves the surface's picture as it was and the field unmarked.
    if (!file || PictureFile::Decode(file->Bytes(), value) != PictureFile::LoadResult::Loaded) {
      prompts_.ShowMessage(CORVELLA_TEXT("Core", "ERROR: Could not read the picture!"),
                           CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
      return;
    }
    ImageMenuTarget->ShowValue(value);
  }
  MarkImageChanged(*this, ImageMenuTarget);
}

void TEditRecord::ClearImage1Click() {
  if (!ImageMenuTarget) return;
  ImageMenuTarget->Clear();
  // Clearing is an edit like loading a picture, so the field is marked here too.
  MarkImageChanged(*this, ImageMenuTarget);
}

}  // namespace corvella

// The window program in German: every window and dialog, opened offscreen with the German
// translation installed, shows no text that the translation lacks (compared with
// translations/corvella_de.ts); messages of the core are shown through their patterns, Edit >
// Undo and Redo with the step's name; the offer to recover unsaved changes is German; Qt's own
// dialogs follow; a language without a translation, and the C locale, keep English.
#include <QAbstractButton>
#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QXmlStreamReader>
#include <functional>

#include "EveryDialog.h"
#include "FrameFixture.h"
#include "app/RecoveryStore.h"
#include "engine/ChangeStep.h"
#include "engine/TextPattern.h"
#include "exchange/FieldReport.h"
#include "frame/FrameActions.h"
#include "frame/RecoveryCopies.h"
#include "handheld/AllUserData.h"
#include "handheld/RegistryFile.h"
#include "support/TestDatabases.h"
#include "views/ChoiceDialog.h"
#include "views/CoreText.h"
#include "views/HelpGuide.h"
#include "views/ProgramTranslations.h"
#include "views/QtPrompts.h"
#include "views/TAboutBox.h"
#include "views/TAuthorForm.h"
#include "views/TDBProperties.h"
#include "views/TDeleteRecords.h"
#include "views/TEditFieldForm.h"
#include "views/TEditFieldOrderForm.h"
#include "views/TEditPopupItem.h"
#include "views/TEditPopupList.h"
#include "views/TEditRecord.h"
#include "views/TExportDatabase.h"
#include "views/TFiltersForm.h"
#include "views/TFindForm.h"
#include "views/TGridPrintSettings.h"
#include "views/THelpWindow.h"
#include "views/THtmlSettingsDialog.h"
#include "views/TImportSelectFile.h"
#include "views/TInstallForm.h"
#include "views/TInstallReminder.h"
#include "views/TPDBSelectForm.h"
#include "views/TPasswordForm.h"
#include "views/TPlugInConfig.h"
#include "views/TPopupListForm.h"
#include "views/TPreferences.h"
#include "views/TPrintOutputFormat.h"
#include "views/TProgressForm.h"
#include "views/TReportResultsForm.h"
#include "views/TSecurityForm.h"
#include "views/TSelectReportFieldForm.h"
#include "views/TSortingForm.h"
#include "views/TWaitingForm.h"

namespace corvella::test {
namespace {

const char kGermanFile[] = CORVELLA_SOURCE_DIR "/translations/corvella_de.ts";

// What translations/corvella_de.ts holds: every source text, and the finished translations
// (a translation with %1 .. %9 also as an expression that matches it filled in).
struct Catalogue {
  QSet<QString> sources;
  QSet<QString> unfinished;
  QSet<QString> translations;
  QList<QRegularExpression> filled;

  static Catalogue Read(const QString& path) {
    Catalogue catalogue;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
      if (!xml.readNextStartElement()) {
        // The document ends with its root: reading on would find no more than its last line.
        if (xml.isEndElement() && xml.name() == u"TS") break;
        continue;
      }
      if (xml.name() == u"source") {
        source = xml.readElementText();
        catalogue.sources << source;
      } else if (xml.name() == u"translation") {
        const bool finished = xml.attributes().value("type").isEmpty();
        const QString translation = xml.readElementText();
        if (!finished || translation.isEmpty()) {
          catalogue.unfinished << source;
          continue;
        }
        // Tool tips and toolbar buttons show a caption without its Alt+letter mark.
        for (const QString& shown : {translation, QString(translation).remove('&')}) {
          catalogue.translations << shown;
          QStringList parts = shown.split(QRegularExpression("%[1-9]"));
          if (parts.size() == 1) continue;
          for (QString& part : parts) part = QRegularExpression::escape(part);
          catalogue.filled << QRegularExpression("^" + parts.join(".*") + "$",
                                                 QRegularExpression::DotMatchesEverythingOption);
        }
      }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return catalogue;
  }

  bool IsTranslation(const QString& text) const {
    if (translations.contains(text)) return true;
    return std::any_of(filled.begin(), filled.end(),
                       [&](const QRegularExpression& e) { return e.match(text).hasMatch(); });
  }
};

// Every text a widget tree shows or can show: titles, captions, tool tips, list entries, column
// headings, the names a screen reader says and the actions of its menus and toolbars, hidden
// controls included.
void CollectTexts(QWidget* root, QStringList& texts) {
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  // The window menu of a frame's child window is Qt's own, translated by Qt.
  QSet<QAction*> qtOwn;
  for (QMdiSubWindow* child : root->findChildren<QMdiSubWindow*>()) {
    if (!child->systemMenu()) continue;
    widgets.removeAll(child->systemMenu());
    for (QAction* action : child->systemMenu()->actions()) qtOwn << action;
  }
  // So are the scroll buttons of a row of tabs.
  for (QTabBar* tabs : root->findChildren<QTabBar*>()) {
    for (QWidget* button : tabs->findChildren<QToolButton*>()) widgets.removeAll(button);
  }
  std::function<void(QAction*)> addAction = [&](QAction* action) {
    if (qtOwn.contains(action)) return;
    texts << action->text() << action->toolTip() << action->statusTip();
    if (action->menu()) {
      texts << action->menu()->title();
      for (QAction* inner : action->menu()->actions()) addAction(inner);
    }
  };
  for (QWidget* widget : widgets) {
    if (widget->isWindow()) texts << widget->windowTitle();
    texts << widget->toolTip() << widget->statusTip() << widget->accessibleName()
          << widget->accessibleDescription();
    for (QAction* action : widget->actions()) addAction(action);
    if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget)) texts << group->title();
    // A key box's own line shows Qt's own hint, translated by Qt.
    if (auto* edit = qobject_cast<QLineEdit*>(widget);
        edit && !qobject_cast<QKeySequenceEdit*>(edit->parentWidget())) {
      texts << edit->placeholderText();
    }
    // A read-only body is the program's text (the report's lines).
    if (auto* body = qobject_cast<QPlainTextEdit*>(widget); body && body->isReadOnly()) {
      texts << body->toPlainText().split('\n');
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    }
    if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
    }
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
      for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    }
    if (auto* header = qobject_cast<QHeaderView*>(widget); header && header->model()) {
      for (int i = 0; i < header->count(); ++i) {
        texts << header->model()->headerData(i, header->orientation()).toString();
      }
    }
    if (auto* menu = qobject_cast<QMenu*>(widget)) texts << menu->title();
    // A chart's title, its axes' titles and labels, and the names of its series.
    if (auto* view = qobject_cast<QChartView*>(widget); view && view->chart()) {
      texts << view->chart()->title();
      for (QAbstractAxis* axis : view->chart()->axes()) {
        texts << axis->titleText();
        if (auto* categories = qobject_cast<QCategoryAxis*>(axis)) {
          texts << categories->categoriesLabels();
        }
        if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis)) {
          texts << categories->categories();
        }
      }
      for (QAbstractSeries* series : view->chart()->series()) texts << series->name();
    }
  }
}

// The texts of the modal dialog that show opens, which leave then closes.
QStringList TextsOfModal(
    const std::function<void()>& show,
    const std::function<void(QWidget&)>& leave = [](QWidget& dialog) { dialog.close(); }) {
  QStringList texts;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    CollectTexts(dialog, texts);
    leave(*dialog);
  });
  show();
  return texts;
}

class GermanWindows : public FrameFixture {
 protected:
  GermanWindows() {
    EXPECT_EQ(ProgramTranslations::Install(QLocale("de_DE")).size(), 2);
    MakeFrame();  // the fixture's first frame was made before, in English
  }
  ~GermanWindows() override { ProgramTranslations::Remove(); }

  // Data of the test's own database and files, shown as it is in any language.
  bool IsData(const QString& text) const {
    return data.contains(text) || text.contains('/') ||
           !text.contains(QRegularExpression("[A-Za-z]{2}"));
  }

  // Every text of the window that is English where the German translation should show.
  void ExpectGerman(QWidget& window, const std::string& what) {
    SCOPED_TRACE(what);
    QStringList texts;
    CollectTexts(&window, texts);
    for (const QString& text : texts) {
      if (text.isEmpty() || IsData(text) || catalogue.IsTranslation(text)) continue;
      ADD_FAILURE() << "\"" << text.toStdString() << "\" "
                    << (catalogue.sources.contains(text) ? "is shown in English"
                                                         : "is not in the translation");
    }
  }

  // The stored names of the slots the test leaves unnamed ("Field 12" .. "Field 30") and the
  // names of character encodings are data too.
  static QSet<QString> DataTexts() {
    QSet<QString> texts = {"Item", "Count",     "Price",        "Shelf", "Ordered", "Counted",
                           "At",   "Remarks",   "Photo",        "Value", "Stock",   "Upper",
                           "Bolt", "Stock.PDB", "Windows-1252", "UTF-8"};
    for (int slot = 12; slot <= 30; ++slot) texts << QString("Field %1").arg(slot);
    return texts;
  }

  Catalogue catalogue = Catalogue::Read(kGermanFile);
  QSet<QString> data = DataTexts();
};

TEST(GermanTranslationFile, HasNoUnfinishedEntry) {
  const Catalogue catalogue = Catalogue::Read(kGermanFile);
  EXPECT_GT(catalogue.sources.size(), 500);
  for (const QString& source : catalogue.unfinished) {
    ADD_FAILURE() << "no German for \"" << source.toStdString() << "\"";
  }
}

TEST_F(GermanWindows, FrameListViewAndRecordEditorAreGerman) {
  TDBListView* view = Open(files.WriteStock());
  ASSERT_NE(view, nullptr);
  frame->show();
  QApplication::processEvents();
  ExpectGerman(*frame, "frame");
  EXPECT_EQ(frame->menuBar()->actions().front()->text(), "&Datei");
  EXPECT_EQ(frame->Actions().FileSaveAs->text(), QString::fromUtf8("Speichern &unter …"));

  view->NewRecordClick();
  ASSERT_NE(view->Editor, nullptr);
  QApplication::processEvents();
  ExpectGerman(*view->Editor, "record editor");
  EXPECT_EQ(view->Editor->windowTitle().isEmpty(), false);
}

TEST_F(GermanWindows, EveryDialogIsGerman) {
  TDBListView* view = Open(files.WriteStock());
  ASSERT_NE(view, nullptr);
  CorvellaPDB& db = *view->Database;
  const EveryDialog dialogs(*this, *view, "de");
  for (const auto& [name, make] : dialogs.List()) {
    std::unique_ptr<QWidget> dialog = make();
    // The font's name and size are data.
    if (auto* preferences = dynamic_cast<TPreferences*>(dialog.get())) {
      data << preferences->FontSample->text();
    }
    dialog->show();
    QApplication::processEvents();
    ExpectGerman(*dialog, name);
  }
  // The field editor on every kind of field.
  for (int code = 0; code < kFieldTypeCount; ++code) {
    TEditFieldForm form(prompts);
    form.LoadField(db.Master(), 9, db);
    form.FieldTypesList->setCurrentIndex(code);
    form.show();
    QApplication::processEvents();
    ExpectGerman(form, std::string("field editor on ") + FieldTypeName(FieldType(code)));
  }
}

// The core's messages are shown through their patterns: a filled pattern shows the German
// pattern with the same parts, paragraphs each by itself, a stored text and a path each by
// its own rule, an unknown text as it is.
TEST_F(GermanWindows, CoreMessagesAreShownThroughTheirPatterns) {
  const TextPattern filled = TextPattern::Fill("File %1 already exists.  Overwrite?",
                                               {TextPattern::Path("/tmp/Stock.csv")});
  EXPECT_EQ(filled.ToUtf8(), "File /tmp/Stock.csv already exists.  Overwrite?");
  EXPECT_EQ(CoreText::Show(filled),
            QString::fromUtf8("Die Datei /tmp/Stock.csv existiert bereits.  Überschreiben?"));
  EXPECT_EQ(CoreText::Show(TextPattern::Paragraphs({"Not Found in Database!", "Saved"})),
            QString::fromUtf8("In der Datenbank nicht gefunden!\n\nGespeichert"));
  EXPECT_EQ(CoreText::Show(TextPattern::Stored("Bolt \xE4")), QString::fromUtf8("Bolt ä"));
  EXPECT_EQ(CoreText::Show(TextPattern::Path("/tmp/V\xC3\xB6gel.PDB")),
            QString::fromUtf8("/tmp/Vögel.PDB"));
  EXPECT_EQ(CoreText::Show("No such text is translated"), "No such text is translated");
  // A status line of one record and of several, each its own pattern.
  EXPECT_EQ(CoreText::Show(TextPattern::Fill("Moved %1 record to %2",
                                             {TextPattern::Number(1), TextPattern::Path("Other.PDB")})),
            "1 Datensatz nach Other.PDB verschoben");
  EXPECT_EQ(CoreText::Show(TextPattern::Fill("Moved %1 records to %2",
                                             {TextPattern::Number(2), TextPattern::Path("Other.PDB")})),
            QString::fromUtf8("2 Datensätze nach Other.PDB verschoben"));
}

// A value that holds the text between two placeholders is one part, wherever it stands: the
// German message puts each part where its number says, never split at a look-alike.
TEST_F(GermanWindows, PartsThatLookLikeTheirPatternStayWhole) {
  const std::string path = "/home/u/a: the window b.PDB";
  const TextPattern message = TextPattern::Fill(
      "Cannot save as %1: the window %2 shows that file.  Close that window first, or choose "
      "another name.",
      {TextPattern::Path(path),
       TextPattern::Fill("\"%1\" (%2)", {TextPattern::Stored("Birds"), TextPattern::Path(path)})});
  EXPECT_EQ(CoreText::Show(message),
            QString::fromUtf8("Speichern unter /home/u/a: the window b.PDB nicht möglich: Das "
                              "Fenster „Birds“ (/home/u/a: the window b.PDB) zeigt diese Datei.  "
                              "Schließen Sie zuerst dieses Fenster oder wählen Sie einen anderen "
                              "Namen."));
  // A part that holds "%2" is not filled again.
  const TextPattern percent = TextPattern::Fill("File %1 already exists.  Overwrite?",
                                                {TextPattern::Stored("100%2 sure.csv")});
  EXPECT_EQ(CoreText::Show(percent),
            QString::fromUtf8("Die Datei 100%2 sure.csv existiert bereits.  Überschreiben?"));
}

// Edit > Undo and Redo name the step in German: the caption's pattern and the step's name.
TEST_F(GermanWindows, UndoAndRedoNameTheStepInGerman) {
  TDBListView* view = Open(files.WriteStock());
  ASSERT_NE(view, nullptr);
  frame->show();
  QApplication::processEvents();
  view->Grid()->setFocus();
  {
    const ChangeStep step(*view->Database, "Delete Records");
    view->Database->DeleteRecord(0);
  }
  FrameActions& a = frame->Actions();
  a.EditMenu->aboutToShow();
  EXPECT_EQ(a.EditUndo->text(), QString::fromUtf8("&Rückgängig: Datensätze löschen"));
  EXPECT_EQ(a.EditRedo->text(), "&Wiederherstellen");
  a.EditUndo->trigger();
  a.EditMenu->aboutToShow();
  EXPECT_EQ(a.EditUndo->text(), QString::fromUtf8("&Rückgängig"));
  EXPECT_EQ(a.EditRedo->text(), QString::fromUtf8("&Wiederherstellen: Datensätze löschen"));
  ExpectGerman(*frame, "frame after an undo");
}

// The list of the changes programs that ended left behind, and what it says of a file that
// changed since.
TEST_F(GermanWindows, TheRecoveryListIsGerman) {
  const std::string path = files.WriteStock();
  const std::filesystem::path folder = std::filesystem::path(files.PathOf("state")) / "recovery";
  {
    CorvellaPDB edited;
    ASSERT_TRUE(edited.LoadFromFile(path));
    RecoveryStore writer(folder);
    ASSERT_TRUE(writer.Open());
    ASSERT_TRUE(writer.WriteCopy("4242-000000000000dead.1", edited.TakeSnapshot(), path));
    ASSERT_TRUE(writer.WriteCopy("4242-000000000000dead.2", edited.TakeSnapshot(), "Untitled*"));
  }
  services.recoveryFolder = folder;
  MakeFrame();
  bool shown = false;
  dialogs.steps.push_back([&](QDialog& dialog) {
    shown = true;
    ExpectGerman(dialog, "recovery list");
    return static_cast<int>(QDialog::Rejected);
  });
  frame->Recovery()->OfferRecoveredDatabases();
  EXPECT_TRUE(shown);
}

// Qt's own buttons and the file dialog follow the program's language.
TEST_F(GermanWindows, MessageBoxesAndTheFileDialogAreGerman) {
  QtPrompts qtPrompts;
  QStringList texts = TextsOfModal([&] {
    qtPrompts.AskQuestion(TextPattern::Fill("File %1 already exists.  Overwrite?",
                                            {TextPattern::Path("/tmp/a.csv")}),
                          "QUESTION", QuestionButtons::YesNo, MessageIcon::Question);
  });
  EXPECT_TRUE(texts.contains("FRAGE"));
  EXPECT_TRUE(texts.contains("&Ja")) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains("&Nein"));
  // The save questions' Cancel has its Alt+letter too.
  texts = TextsOfModal([&] {
    qtPrompts.AskQuestion("Save changes?", "QUESTION", QuestionButtons::YesNoCancel,
                          MessageIcon::Question);
  });
  EXPECT_TRUE(texts.contains("&Abbrechen")) << texts.join('|').toStdString();

  FileDialogRequest request;
  request.title = "Open Database";
  request.filter = "PDB Files (*.PDB)|*.PDB|All Files (*.*)|*.*";
  texts = TextsOfModal([&] { qtPrompts.ChooseFile(request); });
  EXPECT_TRUE(texts.contains(QString::fromUtf8("Datenbank öffnen")));
  EXPECT_TRUE(texts.contains("PDB-Dateien (*.PDB *.pdb)")) << texts.join('|').toStdString();
  EXPECT_FALSE(texts.contains("Look in:"));
  EXPECT_FALSE(texts.contains("Cancel"));
}

TEST(ProgramLanguage, ALanguageWithoutTranslationAndTheCLocaleKeepEnglish) {
  for (const char* name : {"fr_FR", "C"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(ProgramTranslations::Install(QLocale(name)).isEmpty());
    TAboutBox about("1.0");
    EXPECT_EQ(about.windowTitle(), "About Corvella Desktop");
    EXPECT_EQ(CoreText::Translate(std::string("Not Found in Database!")), "Not Found in Database!");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Yes");
  }
  // German, then back to English.
  EXPECT_EQ(ProgramTranslations::Install(QLocale("de_DE")).size(), 2);
  EXPECT_NE(TAboutBox("1.0").windowTitle(), "About Corvella Desktop");
  ProgramTranslations::Remove();
  EXPECT_EQ(TAboutBox("1.0").windowTitle(), "About Corvella Desktop");
}

}  // namespace
}  // namespace corvella::test

// The user guide and its window.  The guide's files: every page the contents link to exists
// in every language, every link between pages leads to a page and heading that exist, every
// picture is there, every window of the program has a page.  The window: it shows the
// contents offline, finds words across pages, goes back and forward, follows links from the
// keyboard, and shows the German guide in German.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTreeWidget>
#include <memory>

#include "ScopedLanguage.h"
#include "views/HelpBrowser.h"
#include "views/HelpGuide.h"
#include "views/HelpIndex.h"
#include "views/HelpPage.h"
#include "views/THelpWindow.h"

namespace corvella::test {
namespace {

const QString kGuide = CORVELLA_SOURCE_DIR "/doc/guide";
const QStringList kLanguages = {"en", "de"};

// Every link of a page's Markdown: [text](target) and ![picture](target).
struct Link {
  bool picture;
  QString target;
};
QList<Link> LinksOf(const QString& markdown) {
  static const QRegularExpression link(R"((!?)\[[^\]]*\]\(([^)\s]+)(?:\s+"[^"]*")?\))");
  QList<Link> links;
  for (auto it = link.globalMatch(markdown); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    links.append({!match.captured(1).isEmpty(), match.captured(2)});
  }
  return links;
}

TEST(HelpPage, HeadingsAreNamedByTheirSlugsAndIds) {
  const HelpPage::Source source = HelpPage::Parse(
      "# Filters, sorting and find\n\ntext\n\n<!-- id: find -->\n## Find and *Find Again*\n\n"
      "```\n# not a heading\n<!-- id: not-an-id -->\n```\n\n## Find and Find Again\n");
  EXPECT_FALSE(source.markdown.contains("id: find"));
  EXPECT_TRUE(source.markdown.contains("not-an-id"));
  ASSERT_EQ(source.headingIds.size(), 3);
  EXPECT_EQ(source.headingIds[1].join(",").toStdString(), "find");
  QTextDocument document;
  document.setMarkdown(source.markdown);
  EXPECT_TRUE(HelpPage::NameHeadings(document, source));
  for (const QString& name :
       {"filters-sorting-and-find", "find-and-find-again", "find", "find-and-find-again-1"}) {
    EXPECT_GE(HelpPage::AnchorPosition(document, name), 0) << name.toStdString();
  }
  EXPECT_LT(HelpPage::AnchorPosition(document, "find"),
            HelpPage::AnchorPosition(document, "find-and-find-again-1"));
  EXPECT_EQ(HelpPage::AnchorPosition(document, "not-an-id"), -1);
  EXPECT_EQ(HelpPage::Slug(QString::fromUtf8("Über Filter & Sortieren: F1/F3")).toStdString(),
            "über-filter--sortieren-f1f3");
}

// The guide's files as shipped: pages, links, pictures, the same pages in every language.
// Every link leads to a page or picture of the guide.
TEST(HelpGuideFiles, EveryLinkedPageHeadingAndPictureExists) {
  QStringList englishPages;
  for (const QString& language : kLanguages) {
    SCOPED_TRACE(language.toStdString());
    const HelpGuide guide(kGuide, language);
    ASSERT_EQ(guide.Language().toStdString(), language.toStdString());
    ASSERT_TRUE(guide.IsValid());
    EXPECT_GT(guide.Pages().size(), 12);
    if (language == "en") englishPages = guide.Pages();
    EXPECT_EQ(guide.Pages().join(" ").toStdString(), englishPages.join(" ").toStdString());
    for (const QString& page : guide.Pages()) {
      SCOPED_TRACE(page.toStdString());
      const QString path = guide.PagePath(page);
      ASSERT_TRUE(QFileInfo(path).isFile());
      const HelpPage::Source source = HelpPage::Read(path);
      QTextDocument document;
      document.setMarkdown(source.markdown);
      EXPECT_TRUE(HelpPage::NameHeadings(document, source)) << "an id line without a heading";
      EXPECT_EQ(document.begin().blockFormat().headingLevel(), 1) << "a page begins with its title";
      for (const Link& link : LinksOf(source.markdown)) {
        SCOPED_TRACE(link.target.toStdString());
        const QUrl url(link.target);
        // The help window follows no web address: the guide's links stay inside it.
        ASSERT_TRUE(url.isRelative()) << "a link out of the guide";
        const QString file = url.path().isEmpty() ? path : guide.PageFolder() + "/" + url.path();
        ASSERT_TRUE(QFileInfo(file).isFile()) << "missing";
        if (link.picture) {
          EXPECT_TRUE(file.endsWith(".png"));
          EXPECT_TRUE(QFileInfo(file).canonicalFilePath().startsWith(
              QFileInfo(kGuide + "/pictures").canonicalFilePath()));
          continue;
        }
        EXPECT_TRUE(file.endsWith(".md"));
        EXPECT_TRUE(guide.Pages().contains(QFileInfo(file).fileName())) << "not in the contents";
        if (url.hasFragment()) {
          std::unique_ptr<QTextDocument> target = HelpPage::Load(file);
          EXPECT_GE(HelpPage::AnchorPosition(*target, url.fragment()), 0) << "no such heading";
        }
      }
    }
  }
  // Every picture in the folder is shown somewhere (a left-over would be shipped for nothing).
  QSet<QString> shown;
  for (const QString& language : kLanguages) {
    const HelpGuide guide(kGuide, language);
    for (const QString& page : guide.Pages()) {
      for (const Link& link : LinksOf(HelpPage::Read(guide.PagePath(page)).markdown)) {
        if (link.picture)
          shown << QFileInfo(guide.PageFolder() + "/" + link.target).canonicalFilePath();
      }
    }
  }
  for (QDirIterator it(kGuide + "/pictures", {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
       it.hasNext();) {
    const QString picture = QFileInfo(it.next()).canonicalFilePath();
    EXPECT_TRUE(shown.contains(picture)) << picture.toStdString() << " is shown by no page";
  }
}

// Every window and dialog of the program has its page: the classes of src/views and
// src/frame named T... that are windows, and the Qt dialogs the program opens.
TEST(HelpGuideFiles, EveryWindowHasATopicThatExists) {
  QSet<QString> windows = {"QFileDialog", "QPrintDialog", "QPrintPreviewDialog"};
  static const QRegularExpression window(
      R"(class\s+(T\w+)\s*:\s*public\s+(QDialog|ChoiceDialog|QMainWindow|QWidget)\b)");
  for (const QString folder : {"/src/views", "/src/frame"}) {
    for (QDirIterator it(CORVELLA_SOURCE_DIR + folder, {"*.h"}, QDir::Files); it.hasNext();) {
      QFile header(it.next());
      ASSERT_TRUE(header.open(QIODevice::ReadOnly));
      const QString text = QString::fromUtf8(header.readAll());
      for (auto match = window.globalMatch(text); match.hasNext();) {
        windows << match.next().captured(1);
      }
    }
  }
  EXPECT_GT(windows.size(), 30);
  for (const QString& language : kLanguages) {
    SCOPED_TRACE(language.toStdString());
    const HelpGuide guide(kGuide, language);
    for (const QString& name : windows) {
      EXPECT_TRUE(guide.Topics().contains(name)) << name.toStdString() << " has no page";
    }
    for (auto it = guide.Topics().begin(); it != guide.Topics().end(); ++it) {
      SCOPED_TRACE(it.key().toStdString());
      const QString page = it.value().section('#', 0, 0);
      const QString anchor = it.value().section('#', 1);
      ASSERT_TRUE(guide.Pages().contains(page)) << it.value().toStdString();
      if (anchor.isEmpty()) continue;
      std::unique_ptr<QTextDocument> document = HelpPage::Load(guide.PagePath(page));
      EXPECT_GE(HelpPage::AnchorPosition(*document, anchor), 0) << it.value().toStdString();
    }
  }
}

class HelpWindow : public ::testing::Test {
 protected:
  static QString Folder() {
    const QString folder = HelpGuide::FindFolder();
    EXPECT_FALSE(folder.isEmpty()) << "the build tree's guide is not found";
    return folder;
  }
  static QStringList Results(const THelpWindow& window) {
    QStringList texts;
    for (int i = 0; i < window.SearchResults->count(); ++i) {
      texts << window.SearchResults->item(i)->data(Qt::UserRole).toString();
    }
    return texts;
  }
};

TEST_F(HelpWindow, ShowsTheContentsWithoutABrowser) {
  THelpWindow window(Folder(), "en");
  window.show();
  EXPECT_EQ(window.CurrentTopic().toStdString(), "index.md");
  EXPECT_EQ(window.windowTitle().toStdString(), "Corvella Desktop Help");
  EXPECT_TRUE(window.Page->toPlainText().contains("Corvella Desktop User Guide"));
  // Every page of the guide is in the contents, with its sections below it.
  ASSERT_EQ(window.ContentsTree->topLevelItemCount(), window.Guide().Pages().size());
  QTreeWidgetItem* filters = nullptr;
  for (int i = 0; i < window.ContentsTree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = window.ContentsTree->topLevelItem(i);
    EXPECT_EQ(item->data(0, Qt::UserRole).toString().toStdString(),
              window.Guide().Pages()[i].toStdString());
    EXPECT_FALSE(item->text(0).isEmpty());
    if (window.Guide().Pages()[i] == "filters.md") filters = item;
  }
  ASSERT_NE(filters, nullptr);
  EXPECT_GE(filters->childCount(), 3);
  // Choosing a section in the contents shows it, scrolled to its heading.
  window.resize(700, 300);
  QTreeWidgetItem* find = nullptr;
  for (int i = 0; i < filters->childCount(); ++i) {
    if (filters->child(i)->text(0) == "Find and Find Again") find = filters->child(i);
  }
  ASSERT_NE(find, nullptr);
  window.ContentsTree->setCurrentItem(find);
  EXPECT_EQ(window.CurrentTopic().toStdString(),
            find->data(0, Qt::UserRole).toString().toStdString());
  EXPECT_GT(window.Page->verticalScrollBar()->value(), 0);
  // Showing a topic moves the contents along, a topic named by its id too.
  window.ShowTopic("printing.md");
  window.ShowTopic("filters.md#find");
  ASSERT_NE(window.ContentsTree->currentItem(), nullptr);
  EXPECT_EQ(window.ContentsTree->currentItem()->text(0).toStdString(), find->text(0).toStdString());
  window.ShowTopic("filters.md");
  EXPECT_EQ(window.ContentsTree->currentItem(), filters);
  // Pictures are shown (a picture missing would be a blank square with no size).
  window.ShowTopic("list.md");
  bool picture = false;
  for (QTextBlock block = window.Page->document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (!it.fragment().charFormat().isImageFormat()) continue;
      const QString name = it.fragment().charFormat().toImageFormat().name();
      const QVariant image = window.Page->document()->resource(
          QTextDocument::ImageResource, window.Page->document()->baseUrl().resolved(QUrl(name)));
      EXPECT_TRUE(image.isValid()) << name.toStdString();
      picture = true;
    }
  }
  EXPECT_TRUE(picture);
}

TEST_F(HelpWindow, FindsAWordAcrossPages) {
  THelpWindow window(Folder(), "en");
  window.show();
  // Typed as a person does; the first result is shown at Enter with the word marked.
  window.SearchText->setFocus();
  QTest::keyClicks(window.SearchText, "separator");
  const QStringList found = Results(window);
  QSet<QString> pages;
  for (const QString& topic : found) pages << topic.section('#', 0, 0);
  EXPECT_GE(pages.size(), 2) << found.join(", ").toStdString();
  EXPECT_TRUE(pages.contains("import-export.md"));
  EXPECT_TRUE(pages.contains("preferences.md"));
  QTest::keyClick(window.SearchText, Qt::Key_Return);
  EXPECT_EQ(window.CurrentTopic().toStdString(), found.front().toStdString());
  EXPECT_FALSE(window.Page->extraSelections().isEmpty());
  EXPECT_TRUE(window.Page->textCursor().selectedText().compare("separator", Qt::CaseInsensitive) ==
              0);
  // Every word must be in the section, in any letter case.
  window.Search("SEPARATOR decimal");
  const QStringList both = Results(window);
  EXPECT_FALSE(both.isEmpty());
  EXPECT_LT(both.size(), found.size());
  window.Search("xyzzyplugh");
  ASSERT_EQ(window.SearchResults->count(), 1);
  EXPECT_EQ(window.SearchResults->item(0)->text().toStdString(), "No page holds these words.");
  EXPECT_FALSE(window.SearchResults->item(0)->flags() & Qt::ItemIsEnabled);
}

TEST_F(HelpWindow, GoesBackAndForwardAndFollowsLinksFromTheKeyboard) {
  THelpWindow window(Folder(), "en");
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_FALSE(window.Back->isEnabled());
  EXPECT_FALSE(window.Forward->isEnabled());
  window.ShowTopic("filters.md#find");
  window.ShowTopic("printing.md");
  ASSERT_TRUE(window.Back->isEnabled());
  window.Back->click();
  EXPECT_EQ(window.CurrentTopic().toStdString(), "filters.md#find");
  EXPECT_TRUE(window.Forward->isEnabled());
  window.Forward->click();
  EXPECT_EQ(window.CurrentTopic().toStdString(), "printing.md");
  QTest::keyClick(window.Page, Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(window.CurrentTopic().toStdString(), "filters.md#find");
  QTest::keyClick(window.Page, Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(window.CurrentTopic().toStdString(), "printing.md");
  QTest::keyClick(window.Page, Qt::Key_Home, Qt::AltModifier);
  EXPECT_EQ(window.CurrentTopic().toStdString(), "index.md");

  // Tab goes to the first link of the contents page, Enter follows it.
  window.Page->setFocus();
  QTest::keyClick(window.Page, Qt::Key_Tab);
  const QString link = window.Page->textCursor().charFormat().anchorHref();
  ASSERT_TRUE(link.endsWith(".md")) << link.toStdString();
  QTest::keyClick(window.Page, Qt::Key_Return);
  EXPECT_EQ(window.CurrentTopic().toStdString(), link.toStdString());
  EXPECT_TRUE(window.Page->toPlainText().size() > 100);

  // Ctrl+F goes to the search; Escape closes the window.
  QTest::keyClick(window.Page, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(window.Tabs->currentIndex(), 1);
  EXPECT_TRUE(window.SearchText->hasFocus());
  QTest::keyClick(window.SearchText, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
}

// Every control has a name a screen reader says and the window's own Alt letters differ.
TEST_F(HelpWindow, EveryControlIsNamedAndHasItsOwnKey) {
  for (const char* locale : {"C", "de_DE"}) {
    SCOPED_TRACE(locale);
    ScopedLanguage language(locale);
    THelpWindow window(Folder(), locale == QString("C") ? "en" : "de");
    window.show();
    QSet<QChar> letters;
    QStringList captions;
    for (QPushButton* button : window.findChildren<QPushButton*>()) captions << button->text();
    for (int i = 0; i < window.Tabs->count(); ++i) captions << window.Tabs->tabText(i);
    captions << window.SearchLabel->text() << window.ResultsLabel->text();
    for (const QString& caption : captions) {
      const qsizetype amp = caption.indexOf('&');
      ASSERT_GE(amp, 0) << caption.toStdString();
      const QChar letter = caption.at(amp + 1).toLower();
      EXPECT_FALSE(letters.contains(letter)) << caption.toStdString();
      letters << letter;
    }
    for (QWidget* control :
         {static_cast<QWidget*>(window.ContentsTree), static_cast<QWidget*>(window.Page)}) {
      EXPECT_FALSE(control->accessibleName().isEmpty());
    }
  }
}

TEST_F(HelpWindow, TheGermanGuideIsGerman) {
  ScopedLanguage german("de_DE");
  THelpWindow window(Folder(), "de");
  window.show();
  EXPECT_EQ(window.windowTitle().toStdString(), "Corvella Desktop-Hilfe");
  EXPECT_EQ(window.Guide().Language().toStdString(), "de");
  EXPECT_TRUE(window.Page->toPlainText().contains("Benutzerhandbuch"));
  EXPECT_EQ(window.Tabs->tabText(0).toStdString(), "&Inhalt");
  window.ShowTopic("filters.md#find");
  EXPECT_TRUE(window.Page->toPlainText().contains("Suchen"));
  window.Search("Trennzeichen");
  EXPECT_FALSE(Results(window).isEmpty());
  // A language the guide lacks shows the English guide.
  THelpWindow other(Folder(), "fr");
  EXPECT_EQ(other.Guide().Language().toStdString(), "en");
}

}  // namespace
}  // namespace corvella::test

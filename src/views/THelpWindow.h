#pragma once
// "Corvella Desktop Help": the user guide in a window of the program's own, so that no web
// browser is needed.  Its contents (every page and its sections) and a search through all
// pages sit beside the page; Back, Forward and Home move as in a browser (Alt+Left,
// Alt+Right, Alt+Home), Ctrl+F goes to the search and Escape closes the window.

#include <QMainWindow>
#include <memory>

#include "views/HelpGuide.h"
#include "views/HelpIndex.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

namespace corvella {

class HelpBrowser;

class THelpWindow : public QMainWindow {
  Q_OBJECT
 public:
  // The guide in folder (HelpGuide::FindFolder), in language where it has one.
  THelpWindow(const QString& folder, const QString& language, QWidget* parent = nullptr);
  ~THelpWindow() override;

  // Shows a page of the guide, "filters.md" or "filters.md#find"; "" shows the contents page.
  void ShowTopic(const QString& topic);
  // The page shown, with the section it was opened at ("filters.md#find").
  QString CurrentTopic() const;
  // Searches every page for words and lists the sections that hold them all.
  void Search(const QString& words);

  const HelpGuide& Guide() const { return guide_; }

  QPushButton* Back;
  QPushButton* Forward;
  QPushButton* Home;
  QTabWidget* Tabs;
  QTreeWidget* ContentsTree;
  QLabel* SearchLabel;
  QLineEdit* SearchText;
  QLabel* ResultsLabel;
  QListWidget* SearchResults;
  HelpBrowser* Page;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildContents();
  void SearchTextEdited(const QString& words);
  void ResultChosen();
  void ContentsItemChosen(QTreeWidgetItem* item);
  void PageChanged(const QUrl& url);
  // Marks every place the searched words occur on the page, and goes to the first after
  // the section's heading.
  void HighlightWords(const QStringList& words);

  HelpGuide guide_;
  std::unique_ptr<HelpIndex> index_;
};

}  // namespace corvella

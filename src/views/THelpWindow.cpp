#include "views/THelpWindow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "views/HelpBrowser.h"
#include "views/HelpPage.h"

namespace corvella {

namespace {

// Where a contents entry or a search result leads ("filters.md#find").
constexpr int kTopicRole = Qt::UserRole;

QString TopicOf(const QString& page, const QString& anchor) {
  return anchor.isEmpty() ? page : page + "#" + anchor;
}

}  // namespace

THelpWindow::THelpWindow(const QString& folder, const QString& language, QWidget* parent)
    : QMainWindow(parent), guide_(folder, language) {
  setObjectName("THelpWindow");
  setWindowTitle(tr("Corvella Desktop Help"));
  index_ = std::make_unique<HelpIndex>(guide_);

  Back = new QPushButton(tr("&Back"), this);
  Back->setObjectName("Back");
  Back->setIcon(QIcon::fromTheme("go-previous"));
  Back->setToolTip(tr("The page shown before (Alt+Left)"));
  Forward = new QPushButton(tr("&Forward"), this);
  Forward->setObjectName("Forward");
  Forward->setIcon(QIcon::fromTheme("go-next"));
  Forward->setToolTip(tr("The page shown after (Alt+Right)"));
  Home = new QPushButton(tr("&Home"), this);
  Home->setObjectName("Home");
  Home->setIcon(QIcon::fromTheme("go-home"));
  Home->setToolTip(tr("The guide's contents page (Alt+Home)"));
  for (QPushButton* button : {Back, Forward, Home}) button->setAutoDefault(false);

  ContentsTree = new QTreeWidget(this);
  ContentsTree->setObjectName("ContentsTree");
  ContentsTree->setHeaderHidden(true);
  ContentsTree->setAccessibleName(tr("Contents"));

  SearchLabel = new QLabel(tr("&Words:"), this);
  SearchText = new QLineEdit(this);
  SearchText->setObjectName("SearchText");
  SearchText->setClearButtonEnabled(true);
  SearchText->setPlaceholderText(tr("Find in every page"));
  SearchLabel->setBuddy(SearchText);
  ResultsLabel = new QLabel(tr("&Results:"), this);
  SearchResults = new QListWidget(this);
  SearchResults->setObjectName("SearchResults");
  ResultsLabel->setBuddy(SearchResults);
  auto* searchPage = new QWidget(this);
  auto* searchLayout = new QVBoxLayout(searchPage);
  searchLayout->addWidget(SearchLabel);
  searchLayout->addWidget(SearchText);
  searchLayout->addWidget(ResultsLabel);
  searchLayout->addWidget(SearchResults, 1);

  Tabs = new QTabWidget(this);
  Tabs->setObjectName("Tabs");
  Tabs->addTab(ContentsTree, tr("&Contents"));
  Tabs->addTab(searchPage, tr("&Search"));

  Page = new HelpBrowser(this);
  Page->setObjectName("Page");
  Page->setAccessibleName(tr("Help page"));
  Page->setSearchPaths({guide_.PageFolder()});

  auto* splitter = new QSplitter(this);
  splitter->addWidget(Tabs);
  splitter->addWidget(Page);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({300, 640});
  splitter->setChildrenCollapsible(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Back);
  buttons->addWidget(Forward);
  buttons->addWidget(Home);
  buttons->addStretch(1);
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->addLayout(buttons);
  layout->addWidget(splitter, 1);
  setCentralWidget(body);
  setTabOrder(Back, Forward);
  setTabOrder(Forward, Home);
  setTabOrder(Home, Tabs);
  setTabOrder(Tabs, Page);

  Back->setEnabled(false);
  Forward->setEnabled(false);
  connect(Back, &QPushButton::clicked, Page, &QTextBrowser::backward);
  connect(Forward, &QPushButton::clicked, Page, &QTextBrowser::forward);
  connect(Home, &QPushButton::clicked, this, [this] { ShowTopic({}); });
  connect(Page, &QTextBrowser::backwardAvailable, Back, &QWidget::setEnabled);
  connect(Page, &QTextBrowser::forwardAvailable, Forward, &QWidget::setEnabled);
  connect(Page, &QTextBrowser::sourceChanged, this, &THelpWindow::PageChanged);
  connect(ContentsTree, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { ContentsItemChosen(item); });
  connect(ContentsTree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    ContentsItemChosen(item);
    Page->setFocus();
  });
  connect(SearchText, &QLineEdit::textChanged, this, &THelpWindow::SearchTextEdited);
  connect(SearchText, &QLineEdit::returnPressed, this, [this] {
    if (SearchResults->count() == 0) return;
    SearchResults->setCurrentRow(0);
    ResultChosen();
    Page->setFocus();
  });
  connect(SearchResults, &QListWidget::currentRowChanged, this, &THelpWindow::ResultChosen);
  connect(SearchResults, &QListWidget::itemActivated, this, [this] {
    ResultChosen();
    Page->setFocus();
  });

  const std::pair<QKeySequence, std::function<void()>> keys[] = {
      {QKeySequence::Back, [this] { Page->backward(); }},
      {QKeySequence::Forward, [this] { Page->forward(); }},
      {QKeySequence(Qt::ALT | Qt::Key_Home), [this] { ShowTopic({}); }},
      {QKeySequence::Find,
       [this] {
         Tabs->setCurrentIndex(1);
         SearchText->setFocus();
         SearchText->selectAll();
       }},
  };
  for (const auto& [key, run] : keys) {
    connect(new QShortcut(key, this), &QShortcut::activated, this, run);
  }

  BuildContents();
  resize(920, 660);
  ShowTopic({});
}

THelpWindow::~THelpWindow() = default;

void THelpWindow::BuildContents() {
  // Each page with its sections ("##") below it.
  QTreeWidgetItem* pageItem = nullptr;
  for (const HelpIndex::Section& section : index_->Sections()) {
    if (!pageItem || pageItem->data(0, kTopicRole) != section.page) {
      QString caption = guide_.PageCaption(section.page);
      if (caption.isEmpty()) caption = index_->PageTitle(section.page);
      pageItem = new QTreeWidgetItem(ContentsTree, {caption});
      pageItem->setData(0, kTopicRole, section.page);
    }
    if (section.level != 2) continue;
    auto* item = new QTreeWidgetItem(pageItem, {section.title});
    item->setData(0, kTopicRole, TopicOf(section.page, section.anchor));
  }
}

void THelpWindow::ShowTopic(const QString& topic) {
  QString page = topic.section('#', 0, 0);
  if (page.isEmpty() || !guide_.Pages().contains(page)) page = HelpGuide::kContents;
  QUrl url = QUrl::fromLocalFile(guide_.PagePath(page));
  const QString anchor = topic.section('#', 1);
  if (!anchor.isEmpty()) url.setFragment(anchor);
  Page->setSource(url);
}

QString THelpWindow::CurrentTopic() const {
  const QUrl url = Page->source();
  return TopicOf(url.fileName(), url.fragment());
}

void THelpWindow::Search(const QString& words) {
  Tabs->setCurrentIndex(1);
  SearchText->setText(words);
}

void THelpWindow::SearchTextEdited(const QString& words) {
  const QSignalBlocker quiet(SearchResults);
  SearchResults->clear();
  for (const HelpIndex::Section* section : index_->Search(words)) {
    const QString page = index_->PageTitle(section->page);
    const QString text =
        section->level <= 1 ? section->title : tr("%1 (%2)").arg(section->title, page);
    auto* item = new QListWidgetItem(text, SearchResults);
    item->setData(kTopicRole, TopicOf(section->page, section->anchor));
  }
  if (!HelpIndex::Words(words).isEmpty() && SearchResults->count() == 0) {
    auto* item = new QListWidgetItem(tr("No page holds these words."), SearchResults);
    item->setFlags(Qt::NoItemFlags);
  }
}

void THelpWindow::ResultChosen() {
  QListWidgetItem* item = SearchResults->currentItem();
  if (!item || !item->data(kTopicRole).isValid()) return;
  ShowTopic(item->data(kTopicRole).toString());
  HighlightWords(HelpIndex::Words(SearchText->text()));
}

void THelpWindow::ContentsItemChosen(QTreeWidgetItem* item) {
  if (item && item->data(0, kTopicRole).toString() != CurrentTopic()) {
    ShowTopic(item->data(0, kTopicRole).toString());
  }
}

void THelpWindow::PageChanged(const QUrl& url) {
  Page->setExtraSelections({});
  // The contents follow the page: the section it was opened at (named by its slug or an
  // id), else the page itself.  (The browser's own source is the page before until the
  // change is done.)
  const int section = HelpPage::AnchorPosition(*Page->document(), url.fragment());
  QTreeWidgetItem* found = nullptr;
  for (int i = 0; i < ContentsTree->topLevelItemCount() && !found; ++i) {
    QTreeWidgetItem* pageItem = ContentsTree->topLevelItem(i);
    if (pageItem->data(0, kTopicRole).toString() != url.fileName()) continue;
    found = pageItem;
    for (int j = 0; j < pageItem->childCount() && section >= 0; ++j) {
      const QString anchor = pageItem->child(j)->data(0, kTopicRole).toString().section('#', 1);
      if (HelpPage::AnchorPosition(*Page->document(), anchor) == section) {
        found = pageItem->child(j);
      }
    }
  }
  const QSignalBlocker quiet(ContentsTree);
  ContentsTree->setCurrentItem(found);
}

void THelpWindow::HighlightWords(const QStringList& words) {
  QTextDocument* document = Page->document();
  QList<QTextEdit::ExtraSelection> marks;
  QTextCharFormat mark;
  mark.setBackground(palette().color(QPalette::Highlight));
  mark.setForeground(palette().color(QPalette::HighlightedText));
  // The section's heading is where the page was opened: the first word after it is shown.
  const int sectionStart =
      std::max(0, HelpPage::AnchorPosition(*document, Page->source().fragment()));
  QTextCursor first;
  for (const QString& word : words) {
    QTextCursor found(document);
    while (!(found = document->find(word, found)).isNull()) {
      marks.append({found, mark});
      if (found.position() >= sectionStart && (first.isNull() || found < first)) first = found;
    }
  }
  Page->setExtraSelections(marks);
  if (!first.isNull()) {
    Page->setTextCursor(first);
    Page->ensureCursorVisible();
  }
}

void THelpWindow::closeEvent(QCloseEvent* event) {
  // The keyboard goes back to the window the help was asked from.
  if (isActiveWindow() && parentWidget()) parentWidget()->window()->activateWindow();
  QMainWindow::closeEvent(event);
}

void THelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

}  // namespace corvella

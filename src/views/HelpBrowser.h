#pragma once
// The text browser of the help window: shows the guide's Markdown pages with their headings
// named (HelpPage), so that a link or a help topic can go to a section; Back and Forward as
// QTextBrowser keeps them.  The guide's links stay inside it: a web address is not followed.

#include <QTextBrowser>
#include <optional>

#include "views/HelpPage.h"

namespace corvella {

class HelpBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  explicit HelpBrowser(QWidget* parent = nullptr);

  QVariant loadResource(int type, const QUrl& name) override;

  // Pictures wider than the page are shown this much narrower than it, and never narrower
  // than the second figure.
  static constexpr int kPictureMargin = 24;
  static constexpr int kNarrowestPicture = 360;

 private:
  void PageShown(const QUrl& url);
  void LinkClicked(const QUrl& url);

  // The page being loaded, until its headings are named.
  std::optional<HelpPage::Source> loading_;
};

}  // namespace corvella

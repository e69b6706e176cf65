#include "views/HelpBrowser.h"

#include <QImage>
#include <QTextDocument>
#include <algorithm>

namespace corvella {

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  connect(this, &QTextBrowser::sourceChanged, this, &HelpBrowser::PageShown);
  connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::LinkClicked);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  if (name.isLocalFile() && name.fileName().endsWith(".md")) {
    loading_ = HelpPage::Read(name.toLocalFile());
    return loading_->markdown;
  }
  const QVariant loaded = QTextBrowser::loadResource(type, name);
  if (type != QTextDocument::ImageResource) return loaded;
  // A picture of a whole window is made narrower to fit the page, as a web page would.
  QImage picture = QImage::fromData(loaded.toByteArray());
  const int room = std::max(kNarrowestPicture, viewport()->width() - 2 * kPictureMargin);
  if (!picture.isNull() && picture.width() > room) {
    picture = picture.scaledToWidth(room, Qt::SmoothTransformation);
  }
  return picture.isNull() ? loaded : QVariant(picture);
}

void HelpBrowser::PageShown(const QUrl& url) {
  // QTextBrowser has already tried the section, before the headings had their names.
  if (!loading_) return;
  HelpPage::NameHeadings(*document(), *loading_);
  loading_.reset();
  if (!url.fragment().isEmpty()) scrollToAnchor(url.fragment());
}

void HelpBrowser::LinkClicked(const QUrl& url) {
  if (url.isLocalFile() || url.isRelative()) setSource(url);
}

}  // namespace corvella

/*
 * Turns a TextPattern into display text by its kind, calling itself for nested parts. Stored and
 * system texts are converted but never looked up for translation; only English ones are.
 */
#include "views/CoreText.h"

#include <QCoreApplication>
#include <vector>

#include "views/QtPath.h"
#include "views/QtText.h"

namespace corvella {

QString CoreText::Translate(const char* english) {
  if (!english || !*english) return QString();
  return QCoreApplication::translate(kContext, english);
}

QString CoreText::Translate(const std::string& english) {
  return Translate(english.c_str());
}

QString CoreText::Show(const TextPattern& text) {
  switch (text.GetKind()) {
    case TextPattern::Kind::Stored:
      return QtText::ToQt(text.Text());
    case TextPattern::Kind::System:
      return QtPath::ToQt(text.Text());
    case TextPattern::Kind::Paragraphs: {
      QStringList paragraphs;
      for (const TextPattern& paragraph : text.Parts()) paragraphs << Show(paragraph);
      return paragraphs.join("\n\n");
    }
    case TextPattern::Kind::English:
      break;
  }
  const QString translated = Translate(text.Text());
  if (text.Parts().empty()) return translated;
  // The pattern is translated before its parts are put in, since the lookup needs the fixed
  // English text. Parts are passed as UTF-8, each already in its final shown form.
  std::vector<std::string> parts;
  parts.reserve(text.Parts().size());
  for (const TextPattern& part : text.Parts()) parts.push_back(Show(part).toStdString());
  return QString::fromStdString(TextPattern::Substitute(translated.toStdString(), parts));
}

}  // namespace corvella

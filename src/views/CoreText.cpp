/*
 * Translates a text by trying ever looser matches: the whole text, then its paragraphs one by one,
 * then the known patterns. For a pattern, MatcherOf makes an expression that captures the variable
 * parts of the English text, and Refill puts them into the translated pattern. The expressions are
 * kept in a static hash without a lock, so calls belong on one thread.
 */
#include "views/CoreText.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QRegularExpression>

#include "engine/TextPattern.h"
#include "views/QtText.h"

namespace corvella {

namespace {

const QRegularExpression& Placeholder() {
  static const QRegularExpression placeholder("%([1-9])");
  return placeholder;
}

// Qt returns the source text when it finds no translation. Callers therefore compare the result
// with what they passed in, and a translation equal to the English counts as none.
QString Lookup(const QString& english) {
  return QCoreApplication::translate(CoreText::kContext, english.toUtf8().constData());
}

// What matches a filled pattern: one group per %N in order of appearance, and the N of each.
struct PatternMatcher {
  QRegularExpression expression;
  QList<int> numbers;
};

// The pattern "%1 of %2" becomes in effect "^(.*?) of (.*?)$" with numbers {1, 2}. The result
// refers into the hash, where a later insert may move it: use it before the next call.
const PatternMatcher& MatcherOf(const QString& pattern) {
  // Built once per pattern: status lines are looked up once per record.
  static QHash<QString, PatternMatcher> matchers;
  auto found = matchers.constFind(pattern);
  if (found != matchers.constEnd()) return *found;
  PatternMatcher matcher;
  QString expression = "^";
  qsizetype from = 0;
  for (auto it = Placeholder().globalMatch(pattern); it.hasNext();) {
    const auto match = it.next();
    expression += QRegularExpression::escape(pattern.mid(from, match.capturedStart() - from));
    // Lazy groups split at the first possible place: "3 of 4 of 5" gives "3" and "4 of 5".
    expression += "(.*?)";
    matcher.numbers << match.captured(1).toInt();
    from = match.capturedEnd();
  }
  expression += QRegularExpression::escape(pattern.mid(from)) + "$";
  // Variable parts may contain line breaks, which a dot does not match by default.
  matcher.expression =
      QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption);
  return *matchers.insert(pattern, matcher);
}

// The translated pattern with each %N replaced by the part the English text had there.
QString Refill(const QString& translatedPattern, const PatternMatcher& matcher,
               const QRegularExpressionMatch& match) {
  QString result;
  qsizetype from = 0;
  for (auto it = Placeholder().globalMatch(translatedPattern); it.hasNext();) {
    const auto found = it.next();
    result += translatedPattern.mid(from, found.capturedStart() - from);
    // Translations may reorder the parts. With numbers {1, 2}, %2 is found at index 1 and takes
    // group 2, as group 0 is the whole match. A number the English pattern lacks stays as written.
    const auto group = matcher.numbers.indexOf(found.captured(1).toInt());
    result += group >= 0 ? match.captured(static_cast<int>(group) + 1) : found.captured();
    from = found.capturedEnd();
  }
  return result + translatedPattern.mid(from);
}

QString TranslateText(const QString& text) {
  if (text.isEmpty()) return text;
  const QString translated = Lookup(text);
  if (translated != text) return translated;
  // A message of several paragraphs, each a text of its own.
  if (text.contains("\n\n")) {
    // No piece contains a blank line any more, so the recursion goes one level deep. Empty pieces
    // come back unchanged, and the join restores the original spacing.
    QStringList paragraphs = text.split("\n\n");
    bool changed = false;
    for (QString& paragraph : paragraphs) {
      const QString shown = TranslateText(paragraph);
      changed = changed || shown != paragraph;
      paragraph = shown;
    }
    // When no paragraph changed, the whole text still goes to the patterns, since one may itself
    // span paragraphs.
    if (changed) return paragraphs.join("\n\n");
  }
  for (const std::string& known : TextPattern::Known()) {
    const QString pattern = QtText::ToQt(known);
    const QString translatedPattern = Lookup(pattern);
    // Skipped before its expression is built. Among the translated patterns, the first that
    // matches wins.
    if (translatedPattern == pattern) continue;
    const PatternMatcher& matcher = MatcherOf(pattern);
    const auto match = matcher.expression.match(text);
    if (match.hasMatch()) return Refill(translatedPattern, matcher, match);
  }
  return text;
}

}  // namespace

QString CoreText::Translate(const char* english) {
  return Translate(std::string(english));
}

QString CoreText::Translate(const std::string& english) {
  return TranslateText(QtText::ToQt(english));
}

}  // namespace corvella

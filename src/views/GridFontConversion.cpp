#include "views/GridFontConversion.h"

#include "views/QtText.h"

namespace corvella {

QFont ToQtFont(const GridFont& font) {
  QFont qtFont(QtText::ToQt(font.name));
  // A size that is no size keeps the family's default rather than failing.
  if (font.pointSize > 0) qtFont.setPointSize(font.pointSize);
  qtFont.setBold(font.bold);
  qtFont.setItalic(font.italic);
  qtFont.setStrikeOut(font.strikeout);
  qtFont.setUnderline(font.underline);
  return qtFont;
}

GridFont FromQtFont(const QFont& qtFont) {
  GridFont font;
  font.name = QtText::FromQt(qtFont.family());
  font.pointSize = qtFont.pointSize() > 0 ? qtFont.pointSize() : font.pointSize;
  font.bold = qtFont.bold();
  font.italic = qtFont.italic();
  font.strikeout = qtFont.strikeOut();
  font.underline = qtFont.underline();
  return font;
}

}  // namespace corvella

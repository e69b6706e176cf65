/*
 * Measures and places a line of text from cached measures instead of shaping it whole. Width and
 * Glyphs both begin with Advances, which fills advances_ from two tables: characters_ for single
 * bytes and pairs_ for neighbours. An entry is worked out by Qt's shaping at its first use and
 * then kept, refusals included. One character or pair that cannot be reused makes the whole line
 * fail, and the caller must then let the painter draw it.
 */
#include "views/PrintLineLayout.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <cmath>
#include <string>

#include "views/QtText.h"

namespace corvella {
namespace {

// Rounds to the nearest 64th: 5.5 pixels give 352. Sums and comparisons are then exact integer
// ones.
std::int32_t In64ths(qreal pixels) {
  return static_cast<std::int32_t>(std::lround(pixels * 64));
}

}  // namespace

PrintLineLayout::PrintLineLayout(const QFont& font, QPaintDevice* device)
    : font_(font),
      device_(device),
      rawFont_(QRawFont::fromFont(font)),
      pairs_(256 * 256, kUnknown) {
  for (int byte = 0; byte < 256; ++byte) {
    const QString text = QtText::ToQt(std::string(1, static_cast<char>(byte)));
    // A byte that does not become exactly one UTF-16 unit stays null, which CharacterOf refuses.
    unicode_[static_cast<std::size_t>(byte)] = text.size() == 1 ? text[0] : QChar();
  }
}

bool PrintLineLayout::Shape(const QString& text, QList<quint32>& glyphs,
                            QList<QPointF>& positions) const {
  QTextLayout layout(text, font_, device_);
  layout.setCacheEnabled(false);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (!line.isValid()) return false;
  line.setLineWidth(1e6);  // one line, never wrapped
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  // One run in the font's own face: no fallback font, no split.
  if (runs.size() != 1 || runs[0].rawFont() != rawFont_) return false;
  glyphs = runs[0].glyphIndexes();
  positions = runs[0].positions();
  return glyphs.size() == positions.size();
}

std::int32_t PrintLineLayout::ShapedWidth(const QString& text) const {
  return In64ths(QFontMetricsF(font_).horizontalAdvance(text));
}

const PrintLineLayout::Character& PrintLineLayout::CharacterOf(unsigned char byte) {
  Character& character = characters_[byte];
  if (character.probed) return character;
  // Set before the tests, so that a character that fails them is remembered as not plain and is
  // not shaped again.
  character.probed = true;
  const QChar unicode = unicode_[byte];
  // Control characters (tabs among them) are laid out by rules of their own.
  if (unicode.isNull() || unicode.category() == QChar::Other_Control ||
      unicode.category() == QChar::Other_Format) {
    return character;
  }
  QList<quint32> glyphs;
  QList<QPointF> positions;
  if (!Shape(QString(unicode), glyphs, positions) || glyphs.size() != 1 || positions[0].x() != 0) {
    return character;
  }
  character.plain = true;
  character.glyph = glyphs[0];
  character.lastAdvance = ShapedWidth(QString(unicode));
  return character;
}

std::int32_t PrintLineLayout::PairAdvance(unsigned char first, unsigned char second) {
  // The reference is to the table entry itself, so assigning to it fills the cache. Byte 65
  // followed by 86 is entry 65 * 256 + 86 = 16726.
  std::int32_t& advance = pairs_[static_cast<std::size_t>(first) * 256 + second];
  if (advance != kUnknown) return advance;
  // The refusal is stored first: each early return below leaves it in the table, and only a pair
  // that passes every test overwrites it.
  advance = kShapedByPainter;
  const Character& a = CharacterOf(first);
  const Character& b = CharacterOf(second);
  if (!a.plain || !b.plain) return advance;
  const QString pair = QString(unicode_[first]) + unicode_[second];
  QList<quint32> glyphs;
  QList<QPointF> positions;
  if (!Shape(pair, glyphs, positions) || glyphs.size() != 2 || glyphs[0] != a.glyph ||
      glyphs[1] != b.glyph || positions[0].x() != 0 || positions[0].y() != positions[1].y()) {
    return advance;  // a ligature, or glyphs that shaping changes
  }
  // The second glyph's x is the first one's advance. If it is 6.5 pixels (416) and the second
  // character alone takes 448, the pair must measure 864 to be accepted.
  const std::int32_t firstAdvance = In64ths(positions[1].x());
  // Kerning that only moves the first glyph's advance: the second keeps its own.
  if (firstAdvance + b.lastAdvance != ShapedWidth(pair)) return advance;
  advance = firstAdvance;
  return advance;
}

// Three characters a, b, c use the pairs ab and bc and then c's advance at the end of a line.
// Empty text succeeds with no advances; after false, advances_ is only partly filled.
bool PrintLineLayout::Advances(std::string_view text) {
  advances_.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const Character& character = CharacterOf(byte);
    if (!character.plain) return false;
    if (i + 1 < text.size()) {
      const std::int32_t advance = PairAdvance(byte, static_cast<unsigned char>(text[i + 1]));
      if (advance == kShapedByPainter) return false;
      advances_[i] = advance;
    } else {
      advances_[i] = character.lastAdvance;
    }
  }
  return true;
}

std::optional<int> PrintLineLayout::Width(std::string_view text) {
  if (!Advances(text)) return std::nullopt;
  std::int64_t width = 0;
  for (std::int32_t advance : advances_) width += advance;
  // Rounded as Qt rounds its fixed-point widths: halves up.
  return static_cast<int>((width + 32) >> 6);
}

bool PrintLineLayout::Glyphs(std::string_view text, qreal x, qreal baseline, QGlyphRun& run) {
  if (!Advances(text)) return false;
  glyphs_.resize(static_cast<qsizetype>(text.size()));
  positions_.resize(static_cast<qsizetype>(text.size()));
  // The pen position is summed in whole 64ths, so no rounding error builds up along the line.
  std::int64_t at = In64ths(x);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Read without CharacterOf, because Advances has already probed each byte of this text.
    glyphs_[static_cast<qsizetype>(i)] = characters_[static_cast<unsigned char>(text[i])].glyph;
    positions_[static_cast<qsizetype>(i)] = QPointF(static_cast<qreal>(at) / 64, baseline);
    at += advances_[i];
  }
  run.setRawFont(rawFont_);
  run.setGlyphIndexes(glyphs_);
  run.setPositions(positions_);
  return true;
}

}  // namespace corvella

#pragma once
// The glyphs and positions of one line of printed text, as the painter's own text shaping
// lays it out, without shaping each line anew.  A record printout is the same few field
// names and characters over and over: each character is shaped once alone and each pair
// of neighbours once together, and a line is put together from those measures.  Where
// that cannot give what shaping the whole line gives (a ligature, a character the font
// lacks, a control character, a pair whose shaping moves the second glyph), the line is
// left to the painter.

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class QPaintDevice;

namespace corvella {

class PrintLineLayout {
 public:
  // font as the painter on device has it (QPainter::font()).
  PrintLineLayout(const QFont& font, QPaintDevice* device);

  // The width QFontMetrics::horizontalAdvance gives for the Windows-1252 text, rounded
  // to whole pixels; nothing when the line must be shaped by the painter.
  std::optional<int> Width(std::string_view text);
  // The line's glyphs with their baseline positions for a line starting at x; false when
  // it must be shaped by the painter.
  bool Glyphs(std::string_view text, qreal x, qreal baseline, QGlyphRun& run);

 private:
  // Advances are kept in 64ths of a pixel, as Qt's shaping gives them.
  static constexpr std::int32_t kUnknown = INT32_MIN;
  static constexpr std::int32_t kShapedByPainter = INT32_MIN + 1;

  struct Character {
    bool probed = false;
    bool plain = false;  // one glyph of the font's own, drawn where it stands
    quint32 glyph = 0;
    std::int32_t lastAdvance = 0;  // its advance at the end of a line
  };

  const Character& CharacterOf(unsigned char byte);
  // The advance of first's glyph when second follows it, or kShapedByPainter.
  std::int32_t PairAdvance(unsigned char first, unsigned char second);
  // The advances of text's glyphs (the last one's at the end of the line); false when the
  // line must be shaped by the painter.
  bool Advances(std::string_view text);
  // The glyphs and positions Qt's shaping gives for text on one line.
  bool Shape(const QString& text, QList<quint32>& glyphs, QList<QPointF>& positions) const;
  std::int32_t ShapedWidth(const QString& text) const;

  QFont font_;
  QPaintDevice* device_;
  QRawFont rawFont_;
  std::array<QChar, 256> unicode_{};
  std::array<Character, 256> characters_{};
  std::vector<std::int32_t> pairs_;  // 256 x 256, by first byte then second
  std::vector<std::int32_t> advances_;
  QList<quint32> glyphs_;
  QList<QPointF> positions_;
};

}  // namespace corvella

#pragma once
// What the HTML export writes around and into its table.  The settings dialog edits this
// structure page by page (general, cells, tags, files); the command line uses the
// defaults.  Colours are 0xRRGGBB values, written as "#RRGGBB"; an unset colour writes no
// attribute.  Texts are single-byte characters like every stored text.

#include <cstdint>
#include <optional>
#include <string>

namespace corvella {

struct HtmlSettings {
  // ---- General ----
  int tableWidthPercent = 100;  // 1..100; anything else writes no width
  int borderSize = 1;           // pixels, 0 = no border
  int cellSpacing = 0;
  int cellPadding = 2;
  bool showHeaderRow = true;

  // ---- Cells ----
  std::optional<std::uint32_t> headerBackground = 0xC0C0C0;
  std::optional<std::uint32_t> headerTextColour;
  std::optional<std::uint32_t> cellBackground;
  std::optional<std::uint32_t> alternateRowBackground;  // every second data row
  std::optional<std::uint32_t> cellTextColour;
  std::string fontFace = "Arial";  // empty: the browser's font
  int fontSizePoints = 10;         // 0: the browser's size
  bool picturesEmbedded = true;    // false: picture cells stay empty

  // ---- Tags ----
  // Written as they are (they are the user's own markup), before and after the table.
  std::string textBeforeTable;
  std::string textAfterTable;

  // ---- Files ----
  std::string title;  // the page title; empty: the database name
  // Optional files whose contents open and close the page body, as they are.
  std::string headerFile;
  std::string footerFile;
};

}  // namespace corvella

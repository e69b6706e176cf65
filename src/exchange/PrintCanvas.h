#pragma once
// A page to print on, in printer pixels: what the record printer needs from a printer.
// The window's printer (Qt) implements it; tests use a canvas with fixed metrics.  Texts
// are the database's Windows-1252 bytes.

#include <cstdint>
#include <span>
#include <string_view>

namespace corvella {

class PrintCanvas {
 public:
  virtual ~PrintCanvas() = default;
  virtual int TextWidth(std::string_view text) = 0;
  virtual int TextHeight(std::string_view text) = 0;
  virtual int PixelsPerInch() = 0;
  virtual int PageHeight() = 0;
  // The top-left corner of the text at (x, y).
  virtual void DrawText(int x, int y, std::string_view text) = 0;
  // A 160 x 100 image value (one bit per pixel) scaled by `scale`, its corner at (x, y).
  virtual void DrawImage(int x, int y, std::span<const std::uint8_t> imageValue, int scale) = 0;
  virtual void NewPage() = 0;
};

}  // namespace corvella

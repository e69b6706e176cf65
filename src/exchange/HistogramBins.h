#pragma once
// Bins of equal width on round numbers for a histogram: the width is 1, 2 or 5 times a
// power of ten, never finer than the values are written (1 for whole numbers, 0.01 for two
// decimals), and chosen so that about 10 to `most` bins cover the values from the smallest
// to the largest.  Bin i holds the values from Edge(i) up to, not including, Edge(i + 1);
// the last one also holds the largest value.

#include <cstdint>

namespace corvella {

class HistogramBins {
 public:
  static constexpr int kMostBins = 30;

  // Bins from low to high (both finite, low <= high); finest > 0 is the smallest width
  // allowed.  All values equal: one bin, of the finest width.
  static HistogramBins Cover(double low, double high, double finest, int most = kMostBins);

  int Count() const { return count_; }
  double Width() const { return width_; }
  // Places after the point that show every edge exactly (0 for widths of 1 and more).
  int Decimals() const { return decimals_; }
  double Edge(int index) const;
  // The bin that holds the value; values outside the bins go to the first or the last.
  int IndexOf(double value) const;
  // Where the value lies counted in bins: 0 at the first bin's lower edge, Count() at the
  // last one's upper edge.
  double Position(double value) const;
  // The first bin's lower edge in widths from 0, modulo 10 (0..9).
  int FirstEdgePhase() const;

 private:
  HistogramBins(double width, int decimals, double first, int count)
      : width_(width), decimals_(decimals), first_(first), count_(count) {}

  double width_;
  int decimals_;
  double first_;  // the first bin's lower edge divided by the width: a whole number
  int count_;
};

}  // namespace corvella

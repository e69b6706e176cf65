#include "exchange/HistogramBins.h"

#include <algorithm>
#include <cmath>

namespace corvella {

namespace {

// value / width, nudged past the rounding of a division that should come out whole (0.3 /
// 0.1 gives 2.9999999999999996), and rounded down.
double WholeQuotient(double value, double width) {
  const double quotient = value / width;
  return std::floor(quotient + 1e-9 + std::fabs(quotient) * 1e-15);
}

int BinsFor(double low, double high, double width) {
  const double bins = WholeQuotient(high, width) - WholeQuotient(low, width) + 1;
  // A bound for the loop below, never an int overflow.
  return bins > 1e9 ? 1000000000 : static_cast<int>(bins);
}

}  // namespace

HistogramBins HistogramBins::Cover(double low, double high, double finest, int most) {
  most = std::max(most, 1);
  if (!std::isfinite(low) || !std::isfinite(high) || !(finest > 0) || !std::isfinite(finest)) {
    return HistogramBins(1, 0, 0, 1);  // not for such values: one bin, nothing read wrongly
  }
  if (high < low) std::swap(low, high);
  // The finest width is itself 10 to a whole power (1, 0.1, 0.01, ...).
  int exponent = static_cast<int>(std::lround(std::log10(finest)));
  // Start near the width that gives `most` bins (halved so that no round width is skipped):
  // high / most - low / most cannot overflow where high - low could.
  const double wanted = (high / most - low / most) / 2;
  if (wanted > 0 && std::isfinite(wanted)) {
    exponent = std::max(exponent, static_cast<int>(std::floor(std::log10(wanted))));
  }
  static constexpr double kSteps[] = {1, 2, 5};
  for (;; ++exponent) {
    for (double step : kSteps) {
      const double width = step * std::pow(10.0, exponent);
      if (width < finest * (1 - 1e-9)) continue;
      const int count = BinsFor(low, high, width);
      if (count <= most || !std::isfinite(width)) {
        return HistogramBins(width, std::max(0, -exponent), WholeQuotient(low, width),
                             std::max(count, 1));
      }
    }
  }
}

double HistogramBins::Edge(int index) const {
  return (first_ + index) * width_;
}

int HistogramBins::IndexOf(double value) const {
  // As WholeQuotient(value, width) - first, but counted from the first edge, where a
  // truncation is the rounding down (a call of floor for every value costs more).
  const double quotient = value / width_;
  const double index = quotient - first_ + 1e-9 + std::fabs(quotient) * 1e-15;
  if (!(index > 0)) return 0;  // NaN too
  return index >= count_ ? count_ - 1 : static_cast<int>(index);
}

int HistogramBins::FirstEdgePhase() const {
  const double phase = std::fmod(first_, 10.0);
  return static_cast<int>(phase < 0 ? phase + 10 : phase) % 10;
}

double HistogramBins::Position(double value) const {
  return value / width_ - first_;
}

}  // namespace corvella

#pragma once
// The chart beside a field report's lines: the bars of a ReportChart drawn with Qt Charts in
// the desktop's colours and font (dark palettes too, redrawn when they change), its axes
// titled with the field's name and "Records".  A screen reader gets the chart's summary:
// the title as its name, each bar's label and count as its description.  The picture is
// saved as PNG (at the screen's scale) or SVG.

#include <QAbstractBarSeries>
#include <QChartView>
#include <QIODevice>
#include <QLineSeries>
#include <string>

#include "exchange/ReportChart.h"

namespace corvella {

// Which labels along the bars show: the first one, then every stride-th.
struct AxisLabelPlan {
  int stride = 1;
  int first = 0;
  bool operator==(const AxisLabelPlan&) const = default;
};

class ReportChartView : public QChartView {
  Q_OBJECT
 public:
  explicit ReportChartView(QWidget* parent = nullptr);

  void ShowChart(const ReportChart& chart);
  const ReportChart& Shown() const { return shown_; }

  // What a screen reader is told, one line per bar.
  QString SummaryText() const;

  // Writes the picture through the program's file writer: SVG when the name ends in
  // ".svg" (any case), PNG otherwise.  False, with the system's reason when it gave one,
  // when nothing was written.
  bool SavePicture(const std::string& path, std::string& reason);

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Build();
  // The axis along the bars of a histogram or of upright bars, with the labels that fit.
  void PlaceAlongAxis();
  // The labels along the bars (or a histogram's edges) that fit in a view this wide.
  AxisLabelPlan PlanFor(int width) const;
  void FollowPalette();
  // The picture as it shows, into the device: false when a write failed.
  bool WritePng(QIODevice& device);
  void WriteSvg(QIODevice& device);

  ReportChart shown_;
  AxisLabelPlan labels_;
  // Of the chart shown, when it has them.
  QAbstractBarSeries* bars_ = nullptr;
  QLineSeries* average_ = nullptr;
  QAbstractAxis* along_ = nullptr;
};

}  // namespace corvella

// The report's chart as the window draws it: in the desktop's colours (a dark palette too,
// followed when it changes) and font, with a label along the bars wherever one fits, and
// its summary for a screen reader.
#include <gtest/gtest.h>

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QPalette>

#include "engine/FormatSettings.h"
#include "exchange/ReportChartMaker.h"
#include "views/ReportChartView.h"

namespace corvella::test {
namespace {

QPalette Dark() {
  QPalette palette;
  palette.setColor(QPalette::Window, QColor(30, 30, 34));
  palette.setColor(QPalette::WindowText, QColor(235, 235, 235));
  palette.setColor(QPalette::Highlight, QColor(90, 150, 250));
  palette.setColor(QPalette::Mid, QColor(80, 80, 80));
  return palette;
}

ReportChart Stock() {
  FormatSettings formats;
  std::vector<double> values;
  for (int i = 0; i < 40; ++i) values.push_back(30 + i * 9.4);
  return ReportChartMaker::Histogram("In stock", values, 0, true, 200.0, formats);
}

QBarSet* Bars(ReportChartView& view) {
  auto* series = qobject_cast<QAbstractBarSeries*>(view.chart()->series().value(0));
  return series ? series->barSets().value(0) : nullptr;
}

TEST(ReportChartView, FollowsTheDesktopsPaletteWhenItTurnsDark) {
  ReportChartView view;
  view.ShowChart(Stock());
  const QPalette light = view.palette();
  ASSERT_NE(Bars(view), nullptr);
  EXPECT_EQ(view.chart()->backgroundBrush().color(), light.color(QPalette::Window));
  EXPECT_EQ(Bars(view)->color(), light.color(QPalette::Highlight));

  view.setPalette(Dark());  // as the desktop's scheme changes while the report shows
  EXPECT_EQ(view.chart()->backgroundBrush().color(), QColor(30, 30, 34));
  EXPECT_EQ(view.chart()->titleBrush().color(), QColor(235, 235, 235));
  EXPECT_EQ(Bars(view)->color(), QColor(90, 150, 250));
  for (QAbstractAxis* axis : view.chart()->axes()) {
    EXPECT_EQ(axis->labelsColor(), QColor(235, 235, 235));
  }
  // The average's line is drawn in the text's colour, which stands out on either palette.
  auto* average = qobject_cast<QLineSeries*>(view.chart()->series().value(1));
  ASSERT_NE(average, nullptr);
  EXPECT_EQ(average->pen().color(), QColor(235, 235, 235));
  EXPECT_EQ(average->name(), "Average: 200");
}

TEST(ReportChartView, WritesItsTextsInTheWindowsFont) {
  ReportChartView view;
  QFont large = view.font();
  large.setPointSize(17);
  view.setFont(large);
  view.ShowChart(Stock());
  EXPECT_EQ(view.chart()->titleFont().pointSize(), 17);
  for (QAbstractAxis* axis : view.chart()->axes()) EXPECT_EQ(axis->labelsFont().pointSize(), 17);
}

// A narrow chart labels fewer edges, always round ones, and never one that would reach past
// the axis's left end; a wide one labels more.
TEST(ReportChartView, LabelsAsManyRoundEdgesAsFit) {
  ReportChartView view;
  view.ShowChart(Stock());
  auto labels = [&view] {
    for (QAbstractAxis* axis : view.chart()->axes(Qt::Horizontal)) {
      if (auto* edges = qobject_cast<QCategoryAxis*>(axis)) return edges->categoriesLabels();
    }
    return QStringList();
  };
  view.resize(380, 300);
  view.show();
  const QStringList narrow = labels();
  view.resize(1400, 300);
  const QStringList wide = labels();
  EXPECT_LT(narrow.size(), wide.size());
  EXPECT_GE(narrow.size(), 2);
  // Bins of 20 from 20 to 400, labelled every 1, 2, 5 or 10 bins from 0.
  for (const QStringList& shown : {narrow, wide}) {
    const int step = shown.value(1).toInt() - shown.value(0).toInt();
    EXPECT_TRUE(step == 20 || step == 40 || step == 100 || step == 200) << step;
    for (const QString& label : shown) EXPECT_EQ(label.toInt() % step, 0) << label.toStdString();
  }
  EXPECT_NE(wide.value(0), "20");  // it would stick out past the axis's start
}

TEST(ReportChartView, TellsAScreenReaderEveryBarAndTheAverage) {
  ReportChartView view;
  FormatSettings formats;
  view.ShowChart(ReportChartMaker::CheckBoxes("Reorder", 4, 1, formats));
  EXPECT_EQ(view.accessibleName(), "Chart of Reorder: Records checked and not checked");
  EXPECT_EQ(view.accessibleDescription(), "Checked (25.00%): 1\nNot checked (75.00%): 3");
  EXPECT_EQ(view.focusPolicy(), Qt::StrongFocus);
  view.ShowChart(ReportChartMaker::Dates("Due", {}, formats));
  EXPECT_EQ(view.accessibleDescription(), "No entries");
  EXPECT_EQ(view.chart()->title(), "No entries");
}

// Qt Charts writes labels as HTML: a value holding markup shows as typed, in the labels, the
// axis's title and the summary.
TEST(ReportChartView, ShowsMarkupInAValueAsTyped) {
  ValueCounts values;
  values.Add("<b>Bold</b>");
  values.Add("<img src=\"/etc/passwd\">");
  ReportChartView view;
  view.ShowChart(ReportChartMaker::Counts("<i>Colour</i>", values));
  QStringList labels;
  QStringList titles;
  for (QAbstractAxis* axis : view.chart()->axes()) {
    titles << axis->titleText();
    if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis)) labels = categories->categories();
  }
  EXPECT_TRUE(labels.contains("&lt;b&gt;Bold&lt;/b&gt;")) << labels.join('|').toStdString();
  EXPECT_TRUE(titles.contains("&lt;i&gt;Colour&lt;/i&gt;"));
  EXPECT_EQ(view.accessibleDescription(), "<b>Bold</b>: 1\n<img src=\"/etc/passwd\">: 1");
}

}  // namespace
}  // namespace corvella::test

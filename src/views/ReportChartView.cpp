#include "views/ReportChartView.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QEvent>
#include <QFontMetrics>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QResizeEvent>
#include <QSvgGenerator>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "engine/AtomicFileWriter.h"
#include "exchange/HistogramBins.h"
#include "views/ByteSinkDevice.h"
#include "views/CoreText.h"
#include "views/QtText.h"

namespace corvella {

namespace {

constexpr std::size_t kMostCountLabels = 12;

// Qt Charts writes its titles and labels as HTML: a value that holds "<b>" shows as typed.
QString Escaped(const QString& text) {
  return text.toHtmlEscaped();
}

// The count axis from 0 in round steps, with room above the tallest bar for its count.
QValueAxis* CountAxis(std::int64_t tallest, const QString& title) {
  const double top = static_cast<double>(std::max<std::int64_t>(tallest, 1)) * 1.08;
  const HistogramBins steps = HistogramBins::Cover(0, top, 1, 5);
  auto* axis = new QValueAxis;
  axis->setRange(0, steps.Edge(steps.Count()));
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  axis->setTickInterval(steps.Width());
  axis->setLabelFormat("%d");
  axis->setTitleText(title);
  return axis;
}

// What the axis along the bars can name: a histogram's edges between its bins (its axis
// reads as numbers, not as bars), otherwise the bars themselves.
QStringList AlongLabels(const ReportChart& chart) {
  QStringList labels;
  if (chart.shape == ChartShape::Histogram) {
    for (const std::string& edge : chart.edges) labels << Escaped(QtText::ToQt(edge));
  } else {
    for (const ChartBar& bar : chart.bars) labels << Escaped(CoreText::Show(bar.label));
  }
  return labels;
}

// Labels a few of those places (plan.first, then every plan.stride-th) in full: an edge
// between two bars, or a bar's middle.  The category axis names ranges of the axis; each
// label sits at the end of its range.
QCategoryAxis* AlongAxis(const ReportChart& chart, AxisLabelPlan plan, const QString& title) {
  const bool edges = chart.shape == ChartShape::Histogram;
  const QStringList labels = AlongLabels(chart);
  const double shift = edges ? -0.5 : 0.0;
  auto* axis = new QCategoryAxis;
  axis->setStartValue(-0.5 - 1e-6);
  for (int i = plan.first; i < static_cast<int>(labels.size()); i += plan.stride) {
    axis->append(labels[i], i + shift);
  }
  axis->setRange(-0.5, static_cast<double>(chart.bars.size()) - 0.5);
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  axis->setTruncateLabels(false);
  if (!edges) axis->setGridLineVisible(false);
  axis->setTitleText(title);
  return axis;
}

}  // namespace

AxisLabelPlan ReportChartView::PlanFor(int width) const {
  const bool histogram = shown_.shape == ChartShape::Histogram;
  if (!histogram && shown_.shape != ChartShape::Columns) return {};
  const QStringList labels = AlongLabels(shown_);
  if (labels.isEmpty() || shown_.bars.empty()) return {};
  const QFontMetrics metrics(font());
  int widest = 0;
  for (const QString& label : labels) widest = std::max(widest, metrics.horizontalAdvance(label));
  // The bars' room: the view less the count axis and the margins.
  const int room = std::max(width - 10 * metrics.averageCharWidth() - 40, 100);
  const int fit = std::max(1, room / (widest + 2 * metrics.averageCharWidth()));
  AxisLabelPlan plan;
  plan.stride = std::max(1, (static_cast<int>(labels.size()) + fit - 1) / fit);
  if (histogram) {
    // The round edges: every 1st, 2nd, 5th or 10th from 0 (at most 31 edges).
    for (int round : {1, 2, 5, 10}) {
      plan.stride = round;
      if (round * fit >= static_cast<int>(labels.size())) break;
    }
  }
  // Labels centred on the first bars or edges would reach past the axis's left end, where
  // the chart leaves them out: the first label is the first that fits.
  const double bar = static_cast<double>(room) / static_cast<double>(shown_.bars.size());
  const double half = widest / 2.0;
  plan.first = static_cast<int>(std::ceil(histogram ? half / bar : half / bar - 0.5));
  if (histogram) {
    while ((shown_.edgePhase + plan.first) % plan.stride != 0) ++plan.first;
  }
  plan.first = std::clamp(plan.first, 0, static_cast<int>(labels.size()) - 1);
  return plan;
}

ReportChartView::ReportChartView(QWidget* parent) : QChartView(parent) {
  setObjectName("ReportChart");
  setRenderHint(QPainter::Antialiasing);
  setFocusPolicy(Qt::StrongFocus);  // a screen reader's user reaches the summary with Tab
  setMinimumSize(360, 260);
}

void ReportChartView::ShowChart(const ReportChart& chart) {
  shown_ = chart;
  Build();
}

void ReportChartView::Build() {
  bars_ = nullptr;
  average_ = nullptr;
  along_ = nullptr;
  // The view's own chart, emptied: a chart made anew would cost a second one.
  QChart* chart = this->chart();
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
  chart->setBackgroundRoundness(0);
  chart->legend()->setVisible(false);
  const QString records = tr("Records");
  const QString field = Escaped(QtText::ToQt(shown_.fieldName));
  std::int64_t tallest = 0;
  for (const ChartBar& bar : shown_.bars) tallest = std::max(tallest, bar.count);

  if (shown_.bars.empty()) {
    chart->setTitle(shown_.shape == ChartShape::None ? QString() : tr("No entries"));
  } else if (shown_.shape == ChartShape::Rows) {
    chart->setTitle(CoreText::Show(shown_.title));
    // Lying bars, the most frequent at the top: the axis counts its categories upwards.
    auto* set = new QBarSet(records);
    auto* labels = new QBarCategoryAxis;
    for (auto bar = shown_.bars.rbegin(); bar != shown_.bars.rend(); ++bar) {
      set->append(static_cast<qreal>(bar->count));
      labels->append(Escaped(CoreText::Show(bar->label)));
    }
    labels->setTitleText(field);
    auto* series = new QHorizontalBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    chart->addSeries(series);
    QValueAxis* counts = CountAxis(tallest, records);
    chart->addAxis(counts, Qt::AlignBottom);
    chart->addAxis(labels, Qt::AlignLeft);
    series->attachAxis(counts);
    series->attachAxis(labels);
  } else {
    chart->setTitle(CoreText::Show(shown_.title));
    auto* set = new QBarSet(records);
    for (const ChartBar& bar : shown_.bars) set->append(static_cast<qreal>(bar.count));
    auto* series = new QBarSeries;
    series->append(set);
    const bool histogram = shown_.shape == ChartShape::Histogram;
    series->setBarWidth(histogram ? 1.0 : 0.8);  // a histogram's bins touch
    // A count above each bar while there are few; with more, the tool tip and the summary
    // say them (each label is a text item of its own, which costs time to lay out).
    series->setLabelsVisible(shown_.bars.size() <= kMostCountLabels);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    chart->addSeries(series);
    QValueAxis* counts = CountAxis(tallest, records);
    chart->addAxis(counts, Qt::AlignLeft);
    series->attachAxis(counts);
    bars_ = series;
    if (shown_.averageAt) {
      // A line across the bars at the average, named in the legend.
      average_ = new QLineSeries;
      average_->setName(tr("Average: %1").arg(Escaped(QtText::ToQt(shown_.averageText))));
      const double x = *shown_.averageAt - 0.5;
      average_->append(x, 0);
      average_->append(x, counts->max());
      chart->addSeries(average_);
      average_->attachAxis(counts);
      chart->legend()->setVisible(true);
      chart->legend()->setAlignment(Qt::AlignBottom);
      chart->legend()->markers(series).value(0)->setVisible(false);
    }
    connect(set, &QBarSet::hovered, this, [this](bool status, int index) {
      if (!status || index < 0 || index >= static_cast<int>(shown_.bars.size())) {
        QToolTip::hideText();
        return;
      }
      const ChartBar& bar = shown_.bars[static_cast<std::size_t>(index)];
      const QString tip = tr("%1: %2").arg(CoreText::Show(bar.label)).arg(bar.count);
      QToolTip::showText(QCursor::pos(), "<p>" + Escaped(tip) + "</p>", this);
    });
  }
  if (bars_) PlaceAlongAxis();
  FollowPalette();

  const std::vector<TextPattern> summary = shown_.Summary();
  setAccessibleName(summary.empty() ? tr("Chart") : CoreText::Show(summary.front()));
  setAccessibleDescription(SummaryText());
}

void ReportChartView::PlaceAlongAxis() {
  labels_ = PlanFor(width());
  const QString field = Escaped(QtText::ToQt(shown_.fieldName));
  QCategoryAxis* along = AlongAxis(shown_, labels_, field);
  if (along_) {
    chart()->removeAxis(along_);
    delete along_;
  }
  along_ = along;
  chart()->addAxis(along, Qt::AlignBottom);
  bars_->attachAxis(along);
  if (average_) average_->attachAxis(along);
}

QString ReportChartView::SummaryText() const {
  QStringList lines;
  const std::vector<TextPattern> summary = shown_.Summary();
  for (std::size_t i = 1; i < summary.size(); ++i) lines << CoreText::Show(summary[i]);
  return lines.join('\n');
}

void ReportChartView::FollowPalette() {
  QChart* chart = this->chart();
  const QPalette& colours = palette();
  const QColor text = colours.color(QPalette::WindowText);
  const QColor faint = colours.color(QPalette::Mid);
  const QColor bars = colours.color(QPalette::Highlight);
  chart->setBackgroundBrush(colours.window());
  chart->setPlotAreaBackgroundVisible(false);
  chart->setTitleBrush(text);
  QFont titleFont = font();
  titleFont.setBold(true);
  chart->setTitleFont(titleFont);
  chart->legend()->setLabelColor(text);
  chart->legend()->setFont(font());
  for (QAbstractAxis* axis : chart->axes()) {
    axis->setLabelsColor(text);
    axis->setLabelsFont(font());
    axis->setTitleBrush(text);
    axis->setTitleFont(font());
    axis->setLinePenColor(text);
    axis->setGridLineColor(faint);
  }
  for (QAbstractSeries* series : chart->series()) {
    if (auto* barSeries = qobject_cast<QAbstractBarSeries*>(series)) {
      for (QBarSet* set : barSeries->barSets()) {
        set->setColor(bars);
        set->setBorderColor(colours.color(QPalette::Window));
        set->setLabelColor(text);
        set->setLabelFont(font());
      }
    } else if (auto* line = qobject_cast<QLineSeries*>(series)) {
      QPen pen(text, 2, Qt::DashLine);
      pen.setCosmetic(true);
      line->setPen(pen);
    }
  }
  setBackgroundBrush(colours.window());
}

void ReportChartView::resizeEvent(QResizeEvent* event) {
  // Labels along the bars as many as fit: fewer in a narrow window, all in a wide one.
  // Placed before the chart takes its new size, so that it is laid out once, not twice.
  if (along_ && PlanFor(event->size().width()) != labels_) {
    PlaceAlongAxis();
    FollowPalette();
  }
  QChartView::resizeEvent(event);
}

void ReportChartView::changeEvent(QEvent* event) {
  QChartView::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    Build();  // the labels that fit change with the font
  } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
    FollowPalette();
  }
}

bool ReportChartView::WritePng(QIODevice& device) {
  // At the screen's scale, so that the picture is as sharp as the chart in the window.
  const qreal ratio = devicePixelRatioF();
  const QSize size = viewport()->size();
  QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(palette().color(QPalette::Window));
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    render(&painter, QRectF(QPointF(), size), viewport()->rect());
  }
  return image.save(&device, "PNG");
}

void ReportChartView::WriteSvg(QIODevice& device) {
  const QSize size = viewport()->size();
  QSvgGenerator svg;
  svg.setOutputDevice(&device);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(), size));
  svg.setTitle(accessibleName());
  svg.setDescription(SummaryText());
  QPainter painter(&svg);
  painter.setRenderHint(QPainter::Antialiasing);
  render(&painter, QRectF(QPointF(), size), viewport()->rect());
}

bool ReportChartView::SavePicture(const std::string& path, std::string& reason) {
  AtomicFileWriter file(path, false);
  bool written = file.Open();
  if (written) {
    ByteSinkDevice device(file);
    const QString name = QString::fromLatin1(path.c_str(), static_cast<int>(path.size()));
    if (name.endsWith(".svg", Qt::CaseInsensitive)) {
      WriteSvg(device);
    } else {
      written = WritePng(device);
    }
    written = written && !device.Failed() && file.Commit();
  }
  if (!written) reason = file.FailureReason();
  return written;
}

}  // namespace corvella

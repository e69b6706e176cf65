/*
 * Shows a report's lines in a read-only memo, with a chart beside them when the report has one.
 * ShowResults fills the memo and has to come before the first ShowChart, which measures those
 * lines to set the memo's least width. The chart view is made once and then reused or hidden, and
 * the picture button follows it. Both save buttons get their path from ChooseSaveFile and report
 * failures through prompts_, which must outlive the form. The text export reads the memo back, so
 * it writes what the user sees.
 */
#include "views/TReportResultsForm.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "engine/UserPrompts.h"
#include "exchange/FieldReport.h"
#include "exchange/ReportChart.h"
#include "views/CoreText.h"
#include "views/QtText.h"
#include "views/ReportChartView.h"

namespace corvella {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

TReportResultsForm::TReportResultsForm(UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
  setObjectName("TReportResultsForm");
  setWindowTitle(tr("Report Results"));
  ResultsForFieldLabel = new QLabel(this);
  ResultsForFieldLabel->setTextFormat(Qt::PlainText);  // names the field
  ResultsForFieldLabel->setObjectName("ResultsForFieldLabel");
  Results = new QPlainTextEdit(this);
  Results->setObjectName("Results");
  Results->setReadOnly(true);
  Results->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The report's columns line up only in a font whose characters are all as wide.
  Results->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Otherwise the memo could keep the Tab key to itself instead of passing the focus on.
  Results->setTabChangesFocus(true);
  OK = Button(this, "OK", tr("&OK"));
  OK->setDefault(true);
  NewReport = Button(this, "NewReport", tr("&New Report"));
  Export = Button(this, "Export", tr("&Export"));
  SavePicture = Button(this, "SavePicture", tr("Save &Picture..."));
  // Hidden until ShowChart gets a chart with a shape.
  SavePicture->hide();
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(NewReport, &QPushButton::clicked, this, &TReportResultsForm::NewReportClick);
  connect(Export, &QPushButton::clicked, this, &TReportResultsForm::ExportClick);
  connect(SavePicture, &QPushButton::clicked, this, &TReportResultsForm::SavePictureClick);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OK);
  buttons->addWidget(NewReport);
  buttons->addWidget(Export);
  buttons->addWidget(SavePicture);
  panes_ = new QHBoxLayout;
  panes_->addWidget(Results, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ResultsForFieldLabel);
  layout->addLayout(panes_, 1);
  layout->addLayout(buttons);
  resize(420, 300);
}

// Replaces the earlier lines but leaves the memo's least width alone; that is measured just once,
// when the chart view is made.
void TReportResultsForm::ShowResults(const std::string& fieldName,
                                     const std::vector<TextPattern>& lines) {
  ResultsForFieldLabel->setText(tr("Report Results for Field: %1").arg(QtText::ToQt(fieldName)));
  QStringList shown;
  for (const TextPattern& line : lines) shown << CoreText::Show(line);
  Results->setPlainText(shown.join('\n'));
}

void TReportResultsForm::ShowChart(const ReportChart& chart) {
  const bool shown = chart.shape != ChartShape::None;
  if (shown && !Chart) {
    // Made only for a chart: the report's window without one is as it always was.
    Chart = new ReportChartView(this);
    // The stretch factors 2 for the memo and 3 for the chart share the spare width, so the chart
    // gets about three fifths of it.
    panes_->addWidget(Chart, 3);
    setTabOrder(Results, Chart);
    setTabOrder(Chart, OK);
    KeepLinesWhole();
    // Wider for the chart, as far as the screen allows.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Nine tenths of the free screen area: 800 by 600 leaves 720 by 540, so a window of 420 by 300
    // grows to 720 by 440. The outer max keeps a window the user has already made larger from
    // shrinking.
    const QSize room = screen ? screen->availableGeometry().size() * 9 / 10 : QSize(940, 440);
    resize(std::max(width(), std::min(940, room.width())),
           std::max(height(), std::min(440, room.height())));
    // The chart laid out once, at the size it shows in.
    layout()->activate();
  }
  // Runs for a report without a chart too, so a view left from an earlier report is updated and
  // hidden.
  if (Chart) {
    Chart->ShowChart(chart);
    Chart->setVisible(shown);
  }
  SavePicture->setVisible(shown);
}

// Sets the least width to the widest line, capped at 48 average characters, plus the surroundings.
// With characters 8 pixels wide, a line of 30 needs 240, while one of 60 would need 480 and is
// held to 384.
void TReportResultsForm::KeepLinesWhole() {
  const QFontMetrics metrics(Results->font());
  int widest = 0;
  for (const QString& line : Results->toPlainText().split('\n')) {
    widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  // The memo's frame and margins, and room for a scroll bar when the lines are many.
  const int around = 2 * Results->frameWidth() +
                     2 * static_cast<int>(Results->document()->documentMargin()) +
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Results) + 2;
  constexpr int kWidestLine = 48;  // characters; a longer value scrolls
  Results->setMinimumWidth(std::min(widest, kWidestLine * metrics.averageCharWidth()) + around);
}

void TReportResultsForm::NewReportClick() {
  // 3 differs from QDialog's Rejected (0) and Accepted (1), so whoever ran the dialog can tell New
  // Report from OK and from closing.
  done(kNewReport);
}

std::optional<std::string> TReportResultsForm::ChooseSaveFile(const char* title, const char* filter,
                                                              const char* extension) {
  FileDialogRequest request;
  request.mode = FileDialogRequest::Mode::Save;
  request.title = title;
  request.filter = filter;
  request.defaultExtension = extension;
  request.promptOverwrite = true;
  std::optional<std::string> path = prompts_.ChooseFile(request);
  // An empty path counts as cancelled, so callers have a single case to test and never try to
  // write to a file without a name.
  if (path && path->empty()) return std::nullopt;
  return path;
}

void TReportResultsForm::ExportClick() {
  const std::optional<std::string> path =
      ChooseSaveFile(CORVELLA_TEXT("Core", "Export Report"),
                     CORVELLA_TEXT("Core", "Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*"), "TXT");
  if (!path) return;
  std::vector<std::string> lines;
  // Splitting an empty memo still yields one empty string, so SaveLines then gets one empty line,
  // not an empty list. A report line that itself holds a line break arrives here as two.
  for (const QString& line : Results->toPlainText().split('\n')) {
    lines.push_back(QtText::FromQt(line));
  }
  if (!FieldReport::SaveLines(lines, *path)) {
    // Said, not left silent: the user would otherwise look for a file that is not there.
    prompts_.ShowMessage(CORVELLA_TEXT("Core", "Error Creating Text File!"),
                         CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
  }
}

void TReportResultsForm::SavePictureClick() {
  // The method is public and can be called without its button, so it checks for itself that a
  // chart exists and is not hidden. isHidden asks about the view's own state, not whether the
  // whole window is on screen.
  if (!Chart || Chart->isHidden()) return;
  const std::optional<std::string> path = ChooseSaveFile(
      CORVELLA_TEXT("Core", "Save Picture"),
      CORVELLA_TEXT("Core", "PNG Pictures (*.png)|*.png|SVG Pictures (*.svg)|*.svg"), "png");
  if (!path) return;
  std::string reason;
  if (!Chart->SavePicture(*path, reason)) {
    prompts_.ShowMessage(
        TextPattern::Fill(CORVELLA_TEXT("Core", "Unable to save the picture %1.\n%2"),
                          {TextPattern::Path(*path), TextPattern::Path(reason)}),
        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
  }
}

}  // namespace corvella

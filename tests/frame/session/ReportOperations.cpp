// Run Report in a randomized session: the report on a field of the active list covers the
// records that window shows (its filter and its filter bar's words), its chart counts the
// same records, and Save Picture writes a picture that opens.  Nothing changes: the
// records, the grids and the editors stay as the model has them.
#include <QAction>
#include <QImage>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstdint>

#include "engine/FormatSettings.h"
#include "exchange/ReportChart.h"
#include "frame/FrameActions.h"
#include "frame/TDatabaseListView.h"
#include "frame/session/SessionOperation.h"
#include "frame/session/UserSession.h"
#include "views/ReportChartView.h"
#include "views/TReportResultsForm.h"
#include "views/TSelectReportFieldForm.h"

namespace corvella::test {
namespace {

// The figure a line begins with after its pattern's words ("Number of Entries:  3").
std::int64_t FigureOf(const QStringList& lines, const QString& start) {
  for (const QString& line : lines) {
    if (line.startsWith(start)) return line.mid(start.size()).trimmed().toLongLong();
  }
  return -1;
}

void RunReport(UserSession& session) {
  const std::vector<int> open = session.OpenWindows();
  const int w = open[static_cast<std::size_t>(session.Choose(static_cast<int>(open.size())))];
  const int slot = session.Choose(3);  // Name, Count or Seen
  const bool picture = session.Choose(2) == 0;
  session.ActivateList(w);
  session.ExpectActiveList(w);

  // What the model says the report must count: the records the window shows.
  const SessionModel& model = session.Model();
  const ModelDatabase& database = model.databases[model.windows[w].database];
  std::int64_t shown = 0;
  std::int64_t withValue = 0;
  std::int64_t sum = 0;
  for (std::uint32_t key : model.KeysShown(w)) {
    const RecordValues& values = database.records.at(key);
    ++shown;
    if (!values[static_cast<std::size_t>(slot)].empty()) ++withValue;
    if (slot == SessionModel::kCount) sum += ReadWholeNumber(values[SessionModel::kCount]);
    if (slot == SessionModel::kSeen && values[SessionModel::kSeen] == "1") ++sum;
  }
  const bool counts = slot == SessionModel::kName ||
                      (slot == SessionModel::kCount && database.settings.countIsText);
  const std::string path = picture ? session.NewFilePath() + ".png" : std::string();
  if (picture) session.Prompts().files.push_back(path);

  session.Dialogs().steps.push_back(
      DialogScript::For<TSelectReportFieldForm>([slot](TSelectReportFieldForm& chooser) {
        chooser.SelectField(slot);
        chooser.OKClick();
        return chooser.result();
      }));
  session.Dialogs().steps.push_back(DialogScript::For<TReportResultsForm>(
      [&session, shown, withValue, sum, counts, slot, picture](TReportResultsForm& results) {
        const QStringList lines = results.Results->toPlainText().split('\n');
        const std::int64_t entries = FigureOf(lines, "Number of Entries:");
        if (counts) {
          const std::int64_t without =
              std::max<std::int64_t>(FigureOf(lines, "Without a Value:"), 0);
          if (entries != withValue || without != shown - withValue) {
            session.Fail("the counts report counted " + std::to_string(entries) + " and " +
                         std::to_string(without) + " of " + std::to_string(shown) + " records");
          }
        } else if (entries != shown) {
          session.Fail("the report counted " + std::to_string(entries) + " of " +
                       std::to_string(shown) + " records");
        } else if (slot == SessionModel::kCount && FigureOf(lines, "Sum:") != sum) {
          session.Fail("the report's sum is not the model's " + std::to_string(sum));
        } else if (slot == SessionModel::kSeen && FigureOf(lines, "Items Checked:") != sum) {
          session.Fail("the report's ticked boxes are not the model's " + std::to_string(sum));
        }
        // The chart's bars hold the records the lines count.
        std::int64_t inBars = 0;
        if (results.Chart) {
          for (const ChartBar& bar : results.Chart->Shown().bars) inBars += bar.count;
        }
        if (inBars != (counts ? withValue : shown)) {
          session.Fail("the chart's bars hold " + std::to_string(inBars) + " records");
        }
        if (picture) results.SavePictureClick();
        return static_cast<int>(QDialog::Accepted);
      }));
  session.Frame().Actions().ActionsRunReports->trigger();
  if (picture && QImage(QString::fromStdString(path)).isNull()) {
    session.Fail("Save Picture wrote no picture that opens");
  }
}

const RegisterSessionOperations kReportOperations({
    {"RunReport", 1, [](const UserSession& s) { return !s.OpenWindows().empty(); }, RunReport},
});

}  // namespace
}  // namespace corvella::test

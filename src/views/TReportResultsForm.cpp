#include "views/TReportResultsForm.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "engine/UserPrompts.h"
#include "exchange/FieldReport.h"
#include "views/CoreText.h"
#include "views/QtText.h"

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
  Results->setTabChangesFocus(true);
  OK = Button(this, "OK", tr("&OK"));
  OK->setDefault(true);
  NewReport = Button(this, "NewReport", tr("&New Report"));
  Export = Button(this, "Export", tr("&Export"));
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(NewReport, &QPushButton::clicked, this, &TReportResultsForm::NewReportClick);
  connect(Export, &QPushButton::clicked, this, &TReportResultsForm::ExportClick);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OK);
  buttons->addWidget(NewReport);
  buttons->addWidget(Export);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ResultsForFieldLabel);
  layout->addWidget(Results, 1);
  layout->addLayout(buttons);
  resize(420, 300);
}

void TReportResultsForm::ShowResults(const std::string& fieldName,
                                     const std::vector<TextPattern>& lines) {
  ResultsForFieldLabel->setText(tr("Report Results for Field: %1").arg(QtText::ToQt(fieldName)));
  QStringList shown;
  for (const TextPattern& line : lines) shown << CoreText::Show(line);
  Results->setPlainText(shown.join('\n'));
}

void TReportResultsForm::NewReportClick() {
  done(kNewReport);
}

void TReportResultsForm::ExportClick() {
  FileDialogRequest request;
  request.mode = FileDialogRequest::Mode::Save;
  request.title = CORVELLA_TEXT("Core", "Export Report");
  request.filter = CORVELLA_TEXT("Core", "Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*");
  request.defaultExtension = "TXT";
  request.promptOverwrite = true;
  const std::optional<std::string> path = prompts_.ChooseFile(request);
  if (!path || path->empty()) return;
  std::vector<std::string> lines;
  for (const QString& line : Results->toPlainText().split('\n')) {
    lines.push_back(QtText::FromQt(line));
  }
  if (!FieldReport::SaveLines(lines, *path)) {
    // Said, not left silent: the user would otherwise look for a file that is not there.
    prompts_.ShowMessage(CORVELLA_TEXT("Core", "Error Creating Text File!"),
                         CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
  }
}

}  // namespace corvella

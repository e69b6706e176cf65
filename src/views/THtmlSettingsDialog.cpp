#include "views/THtmlSettingsDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "views/OkCancelRow.h"
#include "views/QtPath.h"
#include "views/QtText.h"

namespace corvella {

namespace {

// Both limits are inclusive and hold for values set by code as well as typed ones. The range has
// to be set because a new QSpinBox ends at 99, which would keep a table width of 100 out.
QSpinBox* MakeNumber(QWidget* parent, int minimum, int maximum) {
  auto* box = new QSpinBox(parent);
  box->setRange(minimum, maximum);
  return box;
}

}  // namespace

THtmlSettingsDialog::THtmlSettingsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("THtmlSettingsDialog");
  setWindowTitle(tr("HTML Settings"));
  auto* pages = new QTabWidget(this);

  auto* general = new QWidget(pages);
  TableWidth = MakeNumber(general, 1, 100);
  BorderSize = MakeNumber(general, 0, 20);
  CellSpacing = MakeNumber(general, 0, 50);
  CellPadding = MakeNumber(general, 0, 50);
  ShowHeaderRow = new QCheckBox(tr("&Header row with the field names"), general);
  auto* generalLayout = new QFormLayout(general);
  generalLayout->addRow(tr("Table &width (%)"), TableWidth);
  generalLayout->addRow(tr("&Border size"), BorderSize);
  generalLayout->addRow(tr("Cell &spacing"), CellSpacing);
  generalLayout->addRow(tr("Cell &padding"), CellPadding);
  generalLayout->addRow(ShowHeaderRow);
  pages->addTab(general, tr("&General"));

  auto* cells = new QWidget(pages);
  FontFace = new QLineEdit(cells);
  FontSize = MakeNumber(cells, 0, 72);
  PicturesEmbedded = new QCheckBox(tr("&Pictures in the page"), cells);
  auto* cellsLayout = new QFormLayout(cells);
  cellsLayout->addRow(tr("Fo&nt face"), FontFace);
  cellsLayout->addRow(tr("Font &size (points, 0 = browser's)"), FontSize);
  cellsLayout->addRow(PicturesEmbedded);
  pages->addTab(cells, tr("&Cells"));

  auto* tags = new QWidget(pages);
  TextBeforeTable = new QPlainTextEdit(tags);
  TextAfterTable = new QPlainTextEdit(tags);
  auto* tagsLayout = new QFormLayout(tags);
  tagsLayout->addRow(tr("&Before the table"), TextBeforeTable);
  tagsLayout->addRow(tr("Aft&er the table"), TextAfterTable);
  pages->addTab(tags, tr("&Tags"));

  auto* files = new QWidget(pages);
  Title = new QLineEdit(files);
  HeaderFile = new QLineEdit(files);
  FooterFile = new QLineEdit(files);
  auto* filesLayout = new QFormLayout(files);
  filesLayout->addRow(tr("&Page title"), Title);
  filesLayout->addRow(tr("&Header file"), HeaderFile);
  filesLayout->addRow(tr("Foot&er file"), FooterFile);
  pages->addTab(files, tr("&Files"));

  OkCancelRow buttons = OkCancelRow::Make(*this, {.cancel = tr("C&ancel")});
  OK = buttons.ok;
  Cancel = buttons.cancel;
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages);
  layout->addLayout(buttons.layout);
}

void THtmlSettingsDialog::Load(const HtmlSettings& settings) {
  TableWidth->setValue(settings.tableWidthPercent);
  BorderSize->setValue(settings.borderSize);
  CellSpacing->setValue(settings.cellSpacing);
  CellPadding->setValue(settings.cellPadding);
  ShowHeaderRow->setChecked(settings.showHeaderRow);
  FontFace->setText(QtText::ToQt(settings.fontFace));
  FontSize->setValue(settings.fontSizePoints);
  PicturesEmbedded->setChecked(settings.picturesEmbedded);
  TextBeforeTable->setPlainText(QtText::ToQt(settings.textBeforeTable));
  TextAfterTable->setPlainText(QtText::ToQt(settings.textAfterTable));
  Title->setText(QtText::ToQt(settings.title));
  HeaderFile->setText(QtPath::ToQt(settings.headerFile));
  FooterFile->setText(QtPath::ToQt(settings.footerFile));
}

void THtmlSettingsDialog::Store(HtmlSettings& settings) const {
  settings.tableWidthPercent = TableWidth->value();
  settings.borderSize = BorderSize->value();
  settings.cellSpacing = CellSpacing->value();
  settings.cellPadding = CellPadding->value();
  settings.showHeaderRow = ShowHeaderRow->isChecked();
  settings.fontFace = QtText::FromQt(FontFace->text());
  settings.fontSizePoints = FontSize->value();
  settings.picturesEmbedded = PicturesEmbedded->isChecked();
  settings.textBeforeTable = QtText::FromQt(TextBeforeTable->toPlainText());
  settings.textAfterTable = QtText::FromQt(TextAfterTable->toPlainText());
  settings.title = QtText::FromQt(Title->text());
  settings.headerFile = QtPath::FromQt(HeaderFile->text());
  settings.footerFile = QtPath::FromQt(FooterFile->text());
}

}  // namespace corvella

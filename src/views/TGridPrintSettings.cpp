/*
 * Edits the settings for printing a grid: title, printed extras, orientation, margins and three
 * fonts. The constructor builds the widgets and ends with Load, so the form holds valid defaults
 * from the start. A caller then loads its own settings, and Store copies the same set of values
 * back. The fonts live in FontChoice members and not in widgets; the labels beside the buttons
 * only describe them.
 */
#include "views/TGridPrintSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "views/OkCancelRow.h"

namespace corvella {

namespace {

constexpr double kLargestMarginMm = 100.0;

// One decimal is kept, so a margin of 12.34 mm is shown and stored as 12.3, and values above 100
// are held at 100. The translation context is spelled out because this function is outside the
// class and has no tr of its own.
QDoubleSpinBox* MakeMargin(QWidget* parent, const char* name) {
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(name);
  box->setRange(0.0, kLargestMarginMm);
  box->setDecimals(1);
  box->setSuffix(QCoreApplication::translate("corvella::TGridPrintSettings", " mm"));
  return box;
}

}  // namespace

TGridPrintSettings::TGridPrintSettings(QWidget* parent) : QDialog(parent) {
  setObjectName("TGridPrintSettings");
  setWindowTitle(tr("Print Settings"));
  // Held in a member and looked up at each click, so assigning another callable changes what all
  // three font buttons open. An empty result means the user cancelled.
  chooseFont = [this](const QFont& current, const QString& caption) -> std::optional<QFont> {
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, current, this, caption);
    if (!chosen) return std::nullopt;
    return font;
  };

  auto* page = new QGroupBox(tr("Page"), this);
  Title = new QLineEdit(page);
  Title->setObjectName("Title");
  auto* titleLabel = new QLabel(tr("&Title:"), page);
  titleLabel->setBuddy(Title);
  PrintDate = new QCheckBox(tr("Print &date (top left)"), page);
  PrintTime = new QCheckBox(tr("Print ti&me (top right)"), page);
  PrintPageNumbers = new QCheckBox(tr("Print page n&umbers (bottom centre)"), page);
  auto* pageLayout = new QGridLayout(page);
  pageLayout->addWidget(titleLabel, 0, 0);
  pageLayout->addWidget(Title, 0, 1);
  pageLayout->addWidget(PrintDate, 1, 1);
  pageLayout->addWidget(PrintTime, 2, 1);
  pageLayout->addWidget(PrintPageNumbers, 3, 1);

  auto* orientation = new QGroupBox(tr("Orientation"), this);
  Portrait = new QRadioButton(tr("Portra&it"), orientation);
  Landscape = new QRadioButton(tr("Lands&cape"), orientation);
  // The group makes the two buttons exclusive, so Load needs to check only one of them.
  auto* orientationGroup = new QButtonGroup(this);
  orientationGroup->addButton(Portrait);
  orientationGroup->addButton(Landscape);
  auto* orientationLayout = new QVBoxLayout(orientation);
  orientationLayout->addWidget(Portrait);
  orientationLayout->addWidget(Landscape);

  auto* margins = new QGroupBox(tr("Margins"), this);
  LeftMargin = MakeMargin(margins, "LeftMargin");
  TopMargin = MakeMargin(margins, "TopMargin");
  RightMargin = MakeMargin(margins, "RightMargin");
  BottomMargin = MakeMargin(margins, "BottomMargin");
  auto* marginsLayout = new QFormLayout(margins);
  marginsLayout->addRow(tr("&Left:"), LeftMargin);
  marginsLayout->addRow(tr("To&p:"), TopMargin);
  marginsLayout->addRow(tr("&Right:"), RightMargin);
  marginsLayout->addRow(tr("&Bottom:"), BottomMargin);

  auto* fonts = new QGroupBox(tr("Fonts"), this);
  auto* fontsLayout = new QGridLayout(fonts);
  AddFontRow(*fontsLayout, 0, TitleFontButton, tr("Title &font..."), titleFont_);
  AddFontRow(*fontsLayout, 1, HeadingFontButton, tr("Date, time and page fo&nt..."), headingFont_);
  AddFontRow(*fontsLayout, 2, CellFontButton, tr("&Grid font..."), cellFont_);
  fontsLayout->setColumnStretch(1, 1);

  OkCancelRow buttons = OkCancelRow::Make(*this, {.cancel = tr("C&ancel")});
  OK = buttons.ok;
  Cancel = buttons.cancel;
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);

  auto* paper = new QHBoxLayout;
  paper->addWidget(orientation);
  paper->addWidget(margins);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(page);
  layout->addLayout(paper);
  layout->addWidget(fonts);
  layout->addLayout(buttons.layout);
  // Has to come after the font rows are built, because ShowFont writes to their sample labels.
  Load(GridPrintSettings{}, QString());
}

// The button pointer is passed by reference so that the caller's member gets the new button. The
// layout must already be set on its box, which is taken from it as the parent for both widgets.
void TGridPrintSettings::AddFontRow(QGridLayout& layout, int row, QPushButton*& button,
                                    const QString& caption, FontChoice& choice) {
  QWidget* box = layout.parentWidget();
  button = new QPushButton(caption, box);
  button->setAutoDefault(false);  // Enter stays OK
  choice.sample = new QLabel(box);
  layout.addWidget(button, row, 0);
  layout.addWidget(choice.sample, row, 1);
  QString title = caption;
  // The caption doubles as the font dialog's title without its shortcut mark and dots: "Title
  // &font..." becomes "Title font".
  title.remove('&').remove("...");
  // The choice is captured by reference, which works because it is a member of this dialog and the
  // connection ends with the dialog. The title is a local and is copied.
  connect(button, &QPushButton::clicked, this, [this, &choice, title] {
    if (std::optional<QFont> font = chooseFont(choice.font, title)) ShowFont(choice, *font);
  });
}

// Keeps the font and its description together, so both change in one place. Four significant
// digits show 10.5 as "10.5" and 12 as "12".
void TGridPrintSettings::ShowFont(FontChoice& choice, const QFont& font) {
  choice.font = font;
  choice.sample->setText(
      tr("%1, %2 pt").arg(font.family()).arg(QString::number(font.pointSizeF(), 'g', 4)));
}

// A title that was never set shows the database name. That name is remembered, because Store
// compares against it.
void TGridPrintSettings::Load(const GridPrintSettings& settings, const QString& databaseName) {
  databaseName_ = databaseName;
  Title->setText(settings.title.value_or(databaseName));
  PrintDate->setChecked(settings.printDate);
  PrintTime->setChecked(settings.printTime);
  PrintPageNumbers->setChecked(settings.printPageNumbers);
  (settings.orientation == QPageLayout::Landscape ? Landscape : Portrait)->setChecked(true);
  LeftMargin->setValue(settings.marginsMm.left());
  TopMargin->setValue(settings.marginsMm.top());
  RightMargin->setValue(settings.marginsMm.right());
  BottomMargin->setValue(settings.marginsMm.bottom());
  ShowFont(titleFont_, settings.titleFont);
  ShowFont(headingFont_, settings.headingFont);
  ShowFont(cellFont_, settings.cellFont);
}

void TGridPrintSettings::Store(GridPrintSettings& settings) const {
  settings.title = Title->text();
  // A title equal to the database name is stored as unset, so it keeps following the name. With
  // "Books" loaded as the name, leaving "Books" in the box stores no title, while "My Books" is
  // stored as typed.
  if (*settings.title == databaseName_) settings.title.reset();
  settings.printDate = PrintDate->isChecked();
  settings.printTime = PrintTime->isChecked();
  settings.printPageNumbers = PrintPageNumbers->isChecked();
  settings.orientation = Landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
  // QMarginsF takes left, top, right, bottom, in that order.
  settings.marginsMm = QMarginsF(LeftMargin->value(), TopMargin->value(), RightMargin->value(),
                                 BottomMargin->value());
  settings.titleFont = titleFont_.font;
  settings.headingFont = headingFont_.font;
  settings.cellFont = cellFont_.font;
}

}  // namespace corvella

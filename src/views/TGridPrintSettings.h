#pragma once
// "Print Settings" of the list view's grid: the title, which of date, time and page
// numbers are printed, portrait or landscape, the margins in millimetres and the three
// fonts.  Enter is OK, Escape cancels; every control has its mnemonic.

#include <QDialog>
#include <functional>
#include <optional>

#include "views/GridPrintSettings.h"

class QCheckBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace corvella {

class TGridPrintSettings : public QDialog {
  Q_OBJECT
 public:
  explicit TGridPrintSettings(QWidget* parent = nullptr);

  // databaseName: the title shown when the settings give none.
  void Load(const GridPrintSettings& settings, const QString& databaseName);
  // A title left as the database's name stays unset, so that it follows a renamed database.
  void Store(GridPrintSettings& settings) const;

  // Asks for a font (a font dialog unless a test replaces it); nothing when cancelled.
  std::function<std::optional<QFont>(const QFont& current, const QString& caption)> chooseFont;

  QLineEdit* Title;
  QCheckBox* PrintDate;
  QCheckBox* PrintTime;
  QCheckBox* PrintPageNumbers;
  QRadioButton* Portrait;
  QRadioButton* Landscape;
  QDoubleSpinBox* LeftMargin;
  QDoubleSpinBox* TopMargin;
  QDoubleSpinBox* RightMargin;
  QDoubleSpinBox* BottomMargin;
  QPushButton* TitleFontButton;
  QPushButton* HeadingFontButton;
  QPushButton* CellFontButton;
  QPushButton* OK;
  QPushButton* Cancel;

 private:
  struct FontChoice {
    QFont font;
    QLabel* sample = nullptr;
  };
  void AddFontRow(QGridLayout& layout, int row, QPushButton*& button, const QString& caption,
                  FontChoice& choice);
  static void ShowFont(FontChoice& choice, const QFont& font);

  QString databaseName_;
  FontChoice titleFont_;
  FontChoice headingFont_;
  FontChoice cellFont_;
};

}  // namespace corvella

#pragma once
// "HTML Settings": what the HTML export writes around and into its table, on four pages
// (general, cells, tags, files).  Colours are left as the settings hold them.

#include <QDialog>

#include "exchange/HtmlSettings.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace corvella {

class THtmlSettingsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit THtmlSettingsDialog(QWidget* parent = nullptr);

  void Load(const HtmlSettings& settings);
  // Writes what the dialog edits; the colours stay as they were.
  void Store(HtmlSettings& settings) const;

  QSpinBox* TableWidth;
  QSpinBox* BorderSize;
  QSpinBox* CellSpacing;
  QSpinBox* CellPadding;
  QCheckBox* ShowHeaderRow;
  QLineEdit* FontFace;
  QSpinBox* FontSize;
  QCheckBox* PicturesEmbedded;
  QPlainTextEdit* TextBeforeTable;
  QPlainTextEdit* TextAfterTable;
  QLineEdit* Title;
  QLineEdit* HeaderFile;
  QLineEdit* FooterFile;
  QPushButton* OK;
  QPushButton* Cancel;
};

}  // namespace corvella

#pragma once
// "Preferences": the text-form formats, the CSV separator, the three program options, how
// exports write Linked fields, and the grid font.  Load shows a Preferences structure (and
// the text-form settings); Store writes the controls back into one.

#include <QDialog>
#include <QFont>
#include <array>
#include <functional>
#include <optional>

#include "app/Preferences.h"
#include "engine/FormatSettings.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace corvella {

class TPreferences : public QDialog {
  Q_OBJECT
 public:
  // Asks for a font preset with the given one; nothing when cancelled.
  using FontChooser = std::function<std::optional<QFont>(const QFont& current, QWidget* parent)>;

  explicit TPreferences(QWidget* parent = nullptr);

  void Load(const Preferences& preferences, const FormatSettings& formats);
  // Writes every value the dialog edits; the rest of preferences stays as it was.
  void Store(Preferences& preferences, FormatSettings& formats) const;

  // The font dialog; replaced by tests.
  FontChooser chooseFont;
  // "Ad&vanced": shows the plug-in configuration over a copy of the plug-ins; true when it
  // was confirmed, the copy then being the program's plug-ins already.  Unset: nothing.
  std::function<bool(PlugInSlots& copy)> editPlugIns;

  void AdvancedClick();

  void FontSelectButtonClick();
  // A separator choice: the four named ones put their character into the edit and hide
  // it, "Other" shows the edit for the character to be typed.
  void SeparatorChoiceClick(int choice);
  const GridFont& ChosenFont() const { return font_; }
  // Whether the desktop has a system tray: without one the dialog says that minimising to
  // the tray is not possible there.
  void ShowTrayAvailable(bool available);

  QComboBox* DateFormat;
  QComboBox* TimeFormat;
  QComboBox* NumericFormat;
  std::array<QRadioButton*, 5> CSVSeparatorSymbol{};
  QLineEdit* CSVSeparator;
  QCheckBox* MinimizeToTray;
  QLabel* TrayNote;
  QCheckBox* AutoInstallOption;
  QCheckBox* AutoSaveFiles;
  // How much the undo history of each open database may keep, in megabytes.
  QSpinBox* UndoMemory;
  std::array<QRadioButton*, 2> ExportLinkedAs{};
  QPushButton* FontSelectButton;
  QLabel* FontSample;
  QPushButton* Advanced;
  QPushButton* OK;
  QPushButton* Cancel;

 public slots:
  // Escape and the title bar's close button cancel only while Cancel is enabled.
  void reject() override;

 private:
  void ShowFont();

  GridFont font_;
  PlugInSlots plugIns_;
};

}  // namespace corvella

#pragma once
// "Plug-In Configuration": edits a copy of the four plug-ins, one shown at a time, each
// with its name and three actions.  An action shows only the controls its kind uses;
// hidden controls keep their values, which are stored with the rest.

#include <QDialog>
#include <array>

#include "app/PlugInDefinition.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvella {

class TPlugInConfig : public QDialog {
  Q_OBJECT
 public:
  // Which controls an action of a kind shows.
  struct Shown {
    bool fieldNamesAndOrder;
    bool filteredAndQuotes;
    bool importOptions;
    bool commandLine;
    bool fileName;
  };
  static Shown ShownFor(PlugInKind kind);

  struct ActionControls {
    QComboBox* kind;
    QCheckBox* fieldNames;
    QCheckBox* physicalOrder;
    QCheckBox* filtered;
    QCheckBox* quotes;
    QComboBox* importOptions;
    QLabel* commandLineLabel;
    QLineEdit* commandLine;
    QLabel* parametersLabel;
    QLineEdit* parameters;
    QLabel* fileNameLabel;
    QLineEdit* fileName;
  };

  explicit TPlugInConfig(QWidget* parent = nullptr);

  // Takes a copy of the slots and shows slot 1.
  void Load(const PlugInSlots& plugIns);
  // The copy with the shown slot's controls stored into it.
  void Store(PlugInSlots& plugIns);

  // Stores the shown slot's controls, then shows the chosen one (0..3).
  void PlugInChange(int index);
  // Shows and hides the controls of an action (0..2) by its kind.
  void ActionKindChange(int action);

  QComboBox* PlugIn;
  QLineEdit* PlugInName;
  std::array<ActionControls, PlugInSlot::kActionCount> Actions{};
  QPushButton* OK;
  QPushButton* Cancel;

 private:
  void LoadSlot(int index);
  void StoreSlot(int index);

  PlugInSlots slots_;
  int shown_ = 0;
};

}  // namespace corvella

#pragma once
// How a modal dialog of the frame is run.  The program runs its event loop (exec); tests
// put in a function that fills the controls and presses a button instead, so the real
// dialogs are driven without a person.

#include <QDialog>
#include <functional>

namespace corvella {

// Runs the dialog and returns its result: QDialog::Accepted (1) or QDialog::Rejected (0).
using DialogRunner = std::function<int(QDialog& dialog)>;

}  // namespace corvella

#pragma once
// The keyboard checks of the windows and dialogs.  Every control shown at once that has an
// Alt+letter has its own: two on one letter would only move the focus between them.

class QWidget;

namespace corvella::test {

void ExpectNoTwoControlsShareAKey(QWidget& window);
// Moreover every button and every label that names a control has an Alt+letter, and every
// input is named by such a label (or is the window's only input).
void ExpectEveryControlHasItsOwnKey(QWidget& window);

}  // namespace corvella::test

/*
 * Hands the base dialog three captions in the order of Mode: 0 within the filter range, 1 outside
 * it, 2 all.
 */
#include "views/TDeleteRecords.h"

namespace corvella {

TDeleteRecords::TDeleteRecords(QWidget* parent)
    : ChoiceDialog(
          tr("Delete Records"), tr("Delete Which Records?"),
          {tr("Only those Records _Within_ the current Filter Range"),
           tr("Only those Records _Outside_ of the current Filter Range"), tr("All Records")},
          parent, tr("&Cancel")) {
  setObjectName("TDeleteRecords");
}

}  // namespace corvella

/*
 * Sets up a choice dialog whose three choices stand in the order of the Mode values, 0 to 2, so
 * neither may be reordered alone.
 */
#include "views/TDeleteRecords.h"

namespace corvella {

TDeleteRecords::TDeleteRecords(QWidget* parent)
    : ChoiceDialog(
          tr("Delete Records"), tr("Delete Which Records?"),
          {tr("Only those Records _&Within_ the current Filter Range"),
           tr("Only those Records _O&utside_ of the current Filter Range"), tr("&All Records")},
          parent, tr("&Cancel")) {
  setObjectName("TDeleteRecords");
}

}  // namespace corvella

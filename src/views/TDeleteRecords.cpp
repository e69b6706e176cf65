#include "views/TDeleteRecords.h"

namespace corvella {

TDeleteRecords::TDeleteRecords(QWidget* parent)
    : ChoiceDialog("Delete Records", "Delete Which Records?",
                   {"Only those Records _Within_ the current Filter Range",
                    "Only those Records _Outside_ of the current Filter Range", "All Records"},
                   parent, "&Cancel") {
  setObjectName("TDeleteRecords");
}

}  // namespace corvella

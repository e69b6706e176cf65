#include "views/TPrintOutputFormat.h"

namespace corvella {

TPrintOutputFormat::TPrintOutputFormat(QWidget* parent)
    : ChoiceDialog("Printing Output Format", "Select Output Format",
                   {"Record View Format (Vertical Rows, following links)",
                    "List View Format (Horizontal Columns)"},
                   parent) {
  setObjectName("TPrintOutputFormat");
  ClearChoice();
}

}  // namespace corvella

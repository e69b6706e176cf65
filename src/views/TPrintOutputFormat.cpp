/*
 * Builds the two-way choice of print layout; the captions stand in the order of Format, 0 for
 * records, 1 for list.
 */
#include "views/TPrintOutputFormat.h"

namespace corvella {

TPrintOutputFormat::TPrintOutputFormat(QWidget* parent)
    : ChoiceDialog(tr("Printing Output Format"), tr("Select Output Format"),
                   {tr("&Record View Format (Vertical Rows, following links)"),
                    tr("&List View Format (Horizontal Columns)")},
                   parent) {
  setObjectName("TPrintOutputFormat");
  ClearChoice();
}

}  // namespace corvella

/*
 * Registers the column description with wxWidgets' run-time class information; its methods are
 * inline.
 */
#include "widgets/treelistcolumninfo.h"

wxIMPLEMENT_DYNAMIC_CLASS(TreeListColumnInfo, wxObject);

#include "command/projectviewupdatehints.h"

wxIMPLEMENT_DYNAMIC_CLASS(ProjectViewUpdateHints, wxObject);

int updateMaskOf(const wxObject* hint)
{
    const auto* hints = wxDynamicCast(hint, ProjectViewUpdateHints);
    return hints ? hints->mask() : UpdateMask::RowsUnchanged;
}

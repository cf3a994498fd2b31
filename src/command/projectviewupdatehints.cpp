#include "command/projectviewupdatehints.h"

wxIMPLEMENT_DYNAMIC_CLASS(ProjectViewUpdateHints, wxObject);

int updateMaskOf(const wxObject* hint)
{
    // Not wxDynamicCast: it casts its argument down before it checks the
    // type, which is undefined for a hint of another kind.
    const auto* hints = dynamic_cast<const ProjectViewUpdateHints*>(hint);
    return hints ? hints->mask() : UpdateMask::RowsUnchanged;
}

/*
 * Orders a project's layouts for display, finds the layout behind a row, and makes a free name for
 * an imported one.
 */
#include "dialogs/layoutlist.h"

#include <algorithm>
#include <climits>

std::vector<LayoutDataPtr> orderedLayouts(const ProjectData& project)
{
    std::vector<LayoutDataPtr> out(project.layouts().begin(), project.layouts().end());
    // Layouts that compare equal keep the order they have in the project.
    std::stable_sort(out.begin(), out.end(), layoutNameLess);
    return out;
}

// The address is only compared, not followed, so one whose layout has left the project gives null.
LayoutDataPtr layoutAt(const ProjectData& project, wxUIntPtr address)
{
    for (const LayoutDataPtr& layout : project.layouts())
        if (reinterpret_cast<wxUIntPtr>(layout.get()) == address)
            return layout;
    return nullptr;
}

wxString importedLayoutName(const wxString& name, const ProjectData& project)
{
    wxString base = name;
    long number = 1;
    size_t digits = 0;
    while (digits < name.length() && wxIsdigit(name[name.length() - 1 - digits]))
        ++digits;
    if (digits > 0) {
        long value = 0;
        const wxString tail = name.Right(digits);
        // "Plan 9" gives the base "Plan" and the number 10, or 11 if "Plan 10" is taken; "Plan"
        // gives "Plan 1". The limit keeps value + 1 within an int.
        if (tail.ToLong(&value) && value < INT_MAX) {
            base = name.Left(name.length() - digits);
            number = value + 1;
        }
    }
    base.Trim(true).Trim(false);
    wxString candidate = wxString::Format("%s %ld", base, number);
    while (project.findLayout(candidate))
        candidate = wxString::Format("%s %ld", base, ++number);
    return candidate;
}

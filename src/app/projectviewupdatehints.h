// What a change asks the project views to recompute and repaint: one mask
// passed with every UpdateAllViews. A view that receives no hint, or a hint
// of another class, serves kDefault.
#pragma once

#include <cstdint>

#include <wx/object.h>

class ProjectViewUpdateHints : public wxObject {
public:
    static constexpr int32_t kRescheduleIfAuto = 0x0001;
    static constexpr int32_t kReschedule = 0x0002;
    static constexpr int32_t kRemeasure = 0x0004;
    static constexpr int32_t kReorganize = 0x0008;
    static constexpr int32_t kRefreshPanels = 0x0800;
    static constexpr int32_t kRepaintView = 0x1000;

    // Re-measure, refresh the panels, repaint.
    static constexpr int32_t kDefault = 0x1804;
    // The same and re-organise: after loading a project.
    static constexpr int32_t kLoaded = 0x180c;
    // The same and reschedule when automatic scheduling is on: edits.
    static constexpr int32_t kEdited = 0x180d;

    ProjectViewUpdateHints() = default;
    explicit ProjectViewUpdateHints(int32_t m) : mask(m) {}

    // The mask a view serves for `hint`.
    static int32_t maskOf(const wxObject* hint);

    int32_t mask = kDefault;

private:
    wxDECLARE_DYNAMIC_CLASS(ProjectViewUpdateHints);
};

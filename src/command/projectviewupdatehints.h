// The hint a command hands to its document's views after a change: one mask
// of what the views must redo. The view's update handler reads it; a hint
// of another kind, or none, counts as UpdateMask::RowsUnchanged.
#pragma once

#include <wx/object.h>

namespace UpdateMask {
enum : int {
    RescheduleIfAutomatic = 0x1,
    Reschedule = 0x2,
    Table = 0x4,
    ReorganizeCurrent = 0x8,
    ReorganizeBoth = 0x10,
    Refilter = 0x40,
    ChildWindowA = 0x80,
    ChartCanvas = 0x100,
    ChildWindowB = 0x200,
    ChildWindowC = 0x400,
    SidePanels = 0x800,
    ViewWindows = 0x1000,
    RescheduleAll = 0x2000,
    ScrollToFocus = 0x4000,

    // The masks the commands send.
    RowsUnchanged = Table | SidePanels | ViewWindows,    // 0x1804
    RowsChanged = RowsUnchanged | ReorganizeCurrent,     // 0x180c
    LogicChanged = RowsChanged | RescheduleIfAutomatic,  // 0x180d
    ActivitiesAdded = RowsChanged | ScrollToFocus,       // 0x580c
    CodesAssigned = ActivitiesAdded | ChartCanvas,       // 0x590c
    CanvasOnly = ChartCanvas,                            // 0x100
};
}  // namespace UpdateMask

class ProjectViewUpdateHints : public wxObject {
public:
    explicit ProjectViewUpdateHints(int mask = UpdateMask::RowsUnchanged) : mask_(mask) {}

    int mask() const { return mask_; }

private:
    int mask_;

    wxDECLARE_DYNAMIC_CLASS(ProjectViewUpdateHints);
};

// The mask a view reads from whatever hint object it was given.
int updateMaskOf(const wxObject* hint);

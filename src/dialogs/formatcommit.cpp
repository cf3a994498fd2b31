#include "dialogs/formatcommit.h"

#include <wx/weakref.h>

#include "chart/schedulevisualizer.h"
#include "view/customchildframe.h"
#include "view/listheaderwindow.h"
#include "view/projectview.h"
#include "view/timescalewindow.h"
#include "view/viewcommands.h"

namespace {

// What an update of the views does not redo: the time positions (sight
// lines and grid units), the timescale strip's tiers and the frame's
// layout around the strip's new height.
std::function<void()> viewRefresher(ProjectView& view)
{
    wxWeakRef<ProjectView> weak(&view);
    return [weak]() {
        if (!weak)
            return;
        if (ScheduleVisualizer* visualizer = weak->getVisualizer())
            visualizer->clearCaches();
        if (TimescaleWindow* timescale = weak->getTimescale()) {
            timescale->rebuild();
            // The column headers stand as high as the timescale beside them.
            if (wxWindow* header = weak->getHeader()) {
                header->SetMinSize(wxSize(-1, timescale->GetMinSize().GetHeight()));
                if (header->GetParent())
                    header->GetParent()->Layout();
            }
        }
        if (wxWindow* frame = weak->getFrameWindow()) {
            frame->SendSizeEvent();
            frame->Layout();
        }
    };
}

}  // namespace

void commitLayoutFormat(ProjectView& view, const LayoutFormat& before, const LayoutFormat& after,
                        const wxString& name)
{
    viewcommands::changeLayoutFormat(view, before, after, name,
                                     viewcommands::UnchangedFormat::MarksProject,
                                     viewRefresher(view));
}

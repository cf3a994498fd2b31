// The network context menu's "Show Node Date..." and "Hide Node Date...":
// a node without a date of that end asks for the options and gives them to
// every target; a node with one loses it on every target, without asking.
// The targets are the selected nodes when the node pressed is among them,
// else that node alone. Each is one undoable step of the layout.
#include <optional>

#include <wx/cmdproc.h>
#include <wx/docview.h>

#include "app/quorviaapp.h"
#include "command/activityselection.h"
#include "command/nodedatescommand.h"
#include "layout/layoutdata.h"
#include "layout/nodedateoptions.h"
#include "model/activity.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

void ProjectView::onNodeDate(wxCommandEvent& event)
{
    const bool start = event.GetId() == viewcmd::StartNodeDate;
    LayoutData* layout = activeLayout();
    const Activity* context = contextActivity();
    QuorviaApp* app = quorviaAppIfAny();
    if (!layout || !context || !app || !app->hooks().editNodeDateOptions)
        return;

    std::vector<const Activity*> targets;
    if (selection_ && selection_->isSelected(context))
        targets.assign(selection_->begin(), selection_->end());
    else
        targets.push_back(context);

    const NodeDateOptions current =
        start ? layout->startNodeDateOptions(context) : layout->finishNodeDateOptions(context);
    std::optional<NodeDateOptions> after;
    if (current == NodeDateOptions::defaults()) {
        NodeDateOptions options = NodeDateOptions::defaults();
        options.shown = true;
        const wxString title = start ? "Start Node Date Options" : "Finish Node Date Options";
        if (!app->hooks().editNodeDateOptions(frame_, title, options))
            return;
        after = options;
    }
    std::vector<wxString> ids;
    for (const Activity* target : targets)
        ids.push_back(target->getId());
    if (wxCommandProcessor* history = GetDocument() ? GetDocument()->GetCommandProcessor() : nullptr)
        history->Submit(new NodeDatesCommand(this, start, ids, after));
}

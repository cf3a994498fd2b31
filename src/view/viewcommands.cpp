#include "view/viewcommands.h"

#include <wx/cmdproc.h>
#include <wx/docview.h>

#include "command/activitymanipcommand.h"
#include "command/relationshipcommands.h"
#include "view/projectview.h"

namespace viewcommands {

namespace {

bool submit(ProjectView& view, wxCommand* command)
{
    wxDocument* document = view.GetDocument();
    wxCommandProcessor* processor = document ? document->GetCommandProcessor() : nullptr;
    if (!processor) {
        delete command;
        return false;
    }
    return processor->Submit(command);
}

}  // namespace

bool changeActivity(ProjectView& view, const Activity& before, const Activity& after)
{
    auto* command = new ActivityManipCommand(before, &view);
    command->setChangedActivity(after);
    return submit(view, command);
}

bool createRelationships(ProjectView& view, const std::vector<Relationship>& relationships)
{
    return submit(view, new RelationshipCreateCommand(relationships, &view, true));
}

bool deleteRelationships(ProjectView& view, const std::vector<Relationship>& relationships)
{
    return submit(view, new RelationshipDeleteCommand(relationships, &view));
}

}  // namespace viewcommands

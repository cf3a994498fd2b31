/*
 * Turns edits made in the project view into commands on the document's command processor, which
 * runs them and keeps them for undo. Each function builds its command from the values it is given
 * and passes it to submit; the layout functions first take snapshots of the active layout's
 * format, and drop a change that alters nothing. The result is true only when a command was
 * submitted and succeeded.
 */
#include "view/viewcommands.h"

#include <wx/cmdproc.h>
#include <wx/docview.h>

#include "command/activitymanipcommand.h"
#include "command/changenetworklinecommand.h"
#include "command/layoutformatcommand.h"
#include "command/looseimagecommands.h"
#include "command/loosetextcommands.h"
#include "command/relationshipcommands.h"
#include "command/updatecommands.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "layout/layoutformat.h"
#include "project/projectdata.h"
#include "view/projectview.h"

namespace viewcommands {

namespace {

// Takes ownership of `command` in every case: the processor keeps it or, when it fails, deletes
// it, and without a processor it is deleted here. Callers must not touch it afterwards.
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
    // Set before submit, because the processor runs the command at once.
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

bool moveProposedDataDate(ProjectView& view, const boost::posix_time::ptime& before,
                          const boost::posix_time::ptime& after)
{
    return submit(view, new ProposedDataDateCommand(&view, before, after));
}

// Expects the layout to hold the new table already; `before` is the table as it was.
bool changeTable(ProjectView& view, const TableManager& before, const wxString& name)
{
    ProjectData* project = view.project();
    const std::shared_ptr<LayoutData> layout = project ? project->getActiveLayout() : nullptr;
    // An equal table submits nothing, which spares the user an undo step without effect.
    if (!layout || layout->tableManager() == before)
        return false;
    // The order matters: the new format is read first, then the old table is put back so that the
    // old format can be read. With the table put back first, both snapshots would hold the old one
    // and the edit would be lost.
    const LayoutFormat after = LayoutFormat::of(*layout);
    layout->setTableManager(before);
    const LayoutFormat old = LayoutFormat::of(*layout);
    if (submit(view, new LayoutFormatCommand(&view, layout, old, after, name)))
        return true;
    // The layout was left with the old table, so the views are told to show that again.
    view.updateViews(UpdateMask::ChildWindowC | UpdateMask::Table);
    return false;
}

bool changeLayoutFormat(ProjectView& view, const LayoutFormat& before, const LayoutFormat& after,
                        const wxString& name, UnchangedFormat unchanged,
                        std::function<void()> refreshView)
{
    ProjectData* project = view.project();
    const std::shared_ptr<LayoutData> layout = project ? project->getActiveLayout() : nullptr;
    wxDocument* document = view.GetDocument();
    if (!layout || !document)
        return false;
    // False is returned here even when the project has been marked as modified, since it only says
    // that no command was submitted. `refreshView` is not called on this path.
    if (after == before) {
        if (unchanged == UnchangedFormat::MarksProject) {
            document->Modify(true);
            ProjectViewUpdateHints hint(UpdateMask::RowsChanged);
            document->UpdateAllViews(nullptr, &hint);
        }
        return false;
    }
    return submit(view, new LayoutFormatCommand(&view, layout, before, after, name,
                                                std::move(refreshView)));
}

// Unlike changeTable, `change` is given a copy of the format to edit, and the command receives
// both versions. A callback that leaves its copy equal ends in the unchanged case of the other
// overload.
bool changeLayoutFormat(ProjectView& view, const std::function<void(LayoutFormat&)>& change,
                        const wxString& name, UnchangedFormat unchanged,
                        std::function<void()> refreshView)
{
    ProjectData* project = view.project();
    const std::shared_ptr<LayoutData> layout = project ? project->getActiveLayout() : nullptr;
    if (!layout)
        return false;
    const LayoutFormat before = LayoutFormat::of(*layout);
    LayoutFormat after = before;
    change(after);
    return changeLayoutFormat(view, before, after, name, unchanged, std::move(refreshView));
}

bool changeNetworkLines(ProjectView& view, const std::map<wxString, int32_t>& lines)
{
    if (lines.empty())
        return false;
    // All the lines travel in one command, in the order of their keys, so a single undo takes them
    // back together.
    const std::vector<std::pair<wxString, int32_t>> pairs(lines.begin(), lines.end());
    return submit(view, new ChangeNetworkLineCommand(pairs, &view));
}

bool insertLooseText(ProjectView& view, const LooseText& text)
{
    return submit(view, new LooseTextCreateCommand(text, &view));
}

bool changeLooseText(ProjectView& view, const LooseText& changed, int32_t id, const LooseText& old)
{
    // The command is given the old text as well as the new; the image commands below get only the
    // changed image and its id.
    return submit(view, new LooseTextManipCommand(changed, id, old, &view));
}

bool insertLooseImage(ProjectView& view, const LooseImage& image)
{
    return submit(view, new LooseImageCreateCommand(image, &view));
}

bool moveLooseImage(ProjectView& view, const LooseImage& changed, int32_t id)
{
    return submit(view, new LooseImageManipCommand(changed, id, &view));
}

bool resizeLooseImage(ProjectView& view, const LooseImage& changed, int32_t id)
{
    // Same arguments as a move, but a command class of its own, so the caller must choose the
    // function that fits the edit.
    return submit(view, new LooseImageSizeCommand(changed, id, &view));
}

bool deleteLooseImage(ProjectView& view, int32_t id)
{
    return submit(view, new LooseImageDeleteCommand(id, &view));
}

}  // namespace viewcommands

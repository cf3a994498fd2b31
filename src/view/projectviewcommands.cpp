// The view's command table: every command id the project window's menus,
// the main toolbar, the context menus and the accelerators send, each bound
// to one handler of the view. An id that is not here travels on to the main
// frame (help, About, the activity editor options). Also the small handlers
// that belong to no menu of their own: panes, view type, relationships,
// tools, zoom, scheduling and the Debug menu.
#include <algorithm>
#include <iterator>
#include <memory>

#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/textentry.h>
#include <wx/toolbar.h>

#include "app/commandids.h"
#include "app/mainquorviaframe.h"
#include "app/quorviaapp.h"
#include "command/projectviewupdatehints.h"
#include "command/schedulenowcommand.h"
#include "layout/layoutdata.h"
#include "layout/sightlines.h"
#include "view/activityeditorpane.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/switchkeys.h"
#include "view/textfocus.h"
#include "view/viewcommandids.h"
#include "view/viewkeyboard.h"
#include "view/visualwindow.h"

namespace {

using Handler = void (ProjectView::*)(wxCommandEvent&);

struct Entry {
    int id;
    Handler handler;
};

// The pane each toggle command shows or hides.
const char* paneOf(int id)
{
    switch (id) {
        case viewcmd::ToggleActivityEditor:
        case viewcmd::ActivityEditor:
            return "ae";
        case viewcmd::ToggleCodeEditor:
        case viewcmd::ActivityCodes:
            return "acs";
        case viewcmd::TogglePredecessors:
        case viewcmd::Predecessors:
            return "pred";
        case viewcmd::ToggleSuccessors:
        case viewcmd::Successors:
            return "succ";
        case viewcmd::ToggleResourceAssignments:
        case viewcmd::ResourceAssignments:
            return "resources";
        case viewcmd::TaskNotes:
            return "tasknotes";
        default:
            return nullptr;
    }
}

// The Format window's pages in the order the window shows them, by the
// command that opens each.
const int kFormatPages[] = {
    viewcmd::FormatTimescale, viewcmd::FormatColumns,    viewcmd::FormatBars,
    viewcmd::FormatNetwork,   viewcmd::FormatSightlines, viewcmd::FormatOrganization,
    viewcmd::FormatRows,      viewcmd::FormatDates,      viewcmd::FormatCritical};

// The commands the gate lets go without applying the typing first. Close
// and Exit ask whether to save, and the typing counts as a change there:
// Yes keeps it with the rest, No drops it with the rest. Delete and Select
// All typed into a text field work on the typed text itself.
bool leavesTypingAlone(int id)
{
    switch (id) {
        case wxID_CLOSE:
        case wxID_EXIT:
            return true;
        case viewcmd::Delete: {
            const wxTextEntry* text = focusedTextEntry();
            return text && text->IsEditable();
        }
        case viewcmd::SelectAll:
            return focusedTextEntry() != nullptr;
        default:
            return false;
    }
}

// The commands on the activities are those of the menus that work on them:
// the Edit menu's (the selected activities, the clipboard's, or all of
// them) and the Insert menu's (a new activity beside the chosen one). The
// history's and the finds' act on none: Undo and Redo on the history, the
// finds open windows of their own.
bool actsOnActivities(const ProjectView& view, int id)
{
    switch (id) {
        case wxID_UNDO:
        case wxID_REDO:
        case viewcmd::FindActivity:
        case viewcmd::FindReplace:
            return false;
        default:
            break;
    }
    return (view.editMenu() && view.editMenu()->FindItem(id)) ||
           (view.insertMenu() && view.insertMenu()->FindItem(id));
}

// Whether the keys are on a window that shows the activities: the table,
// or the chart (the network in the network view), with the field open on a
// cell or a node. Related and Unrelated are the activity editor's own
// actions too (its buttons): their keys typed in the editor insert, as
// they always have.
bool keysOnActivities(ProjectView& view, int id)
{
    const bool editorAction =
        id == viewcmd::RelatedActivity || id == viewcmd::UnrelatedActivity;
    wxWindow* frame = view.getFrameWindow();
    wxWindow* holder = frame ? keysHolder(*frame) : nullptr;
    for (wxWindow* w = holder; w && w != frame; w = w->GetParent())
        if (w == view.getTable() || w == view.getVisualWindow() ||
            (editorAction && w == view.getEditor()))
            return true;
    return false;
}

MainQuorviaFrame* mainFrame()
{
    QuorviaApp* app = quorviaAppIfAny();
    return app ? app->mainFrame() : nullptr;
}

}  // namespace

template <class Handler>
void ProjectView::serve(int id, Handler handler)
{
    Bind(wxEVT_MENU, handler, id);
    servedCommands_.insert(id);
}

bool ProjectView::TryBefore(wxEvent& event)
{
    if (!letCommandGo(event))
        return true;
    return ProjectViewBase::TryBefore(event);
}

// One gate for every command, whichever way it came, instead of a list of
// the commands that need it: a command nobody listed would drop what the
// user typed (a save without it, a copy or a printout of the old text, a
// reload of the panes over it).
bool ProjectView::letCommandGo(const wxEvent& command)
{
    if (command.GetEventType() != wxEVT_MENU)
        return true;
    // The key of a command on the activities, typed where the keys are on
    // another window (a pane's rows, field or button), belongs to that
    // window: Delete there is no question about the activities, Ctrl+A no
    // choice of every one, Ctrl+R no new activity. A window with a use of
    // its own for the key takes it before it becomes a command; else the
    // key does nothing. Chosen from a menu or the toolbar, the command does
    // what it says.
    if (frame_ && actsOnActivities(*this, command.GetId()) &&
        !keysOnActivities(*this, command.GetId()))
        if (wxMenuItem* item = menuBar_ ? menuBar_->FindItem(command.GetId()) : nullptr)
            if (const std::unique_ptr<wxAcceleratorEntry> key{item->GetAccel()};
                key && typedAsKey(command, *frame_, *key))
                return false;
    if (gating_ || !frame_ || leavesTypingAlone(command.GetId()))
        return true;
    gating_ = true;
    const bool go = keepTyping();
    gating_ = false;
    return go;
}

void ProjectView::restoreMenuMarks()
{
    if (MainQuorviaFrame* main = mainFrame())
        main->updateToolbar(this);
    if (viewMenu_)
        viewMenu_->Check(viewcmd::ResourceGraph, isResourceGraphShown());
    setAutoScheduling(autoScheduling_);
}

void ProjectView::bindCommandTable()
{
    static const Entry kCommandTable[] = {
        {15, &ProjectView::onEmptyCommand},
        {16, &ProjectView::onEmptyCommand},
        {17, &ProjectView::onEmptyCommand},
        {18, &ProjectView::onEmptyCommand},
        {19, &ProjectView::onEmptyCommand},
        {viewcmd::ToggleActivityEditor, &ProjectView::onTogglePane},
        {viewcmd::ToggleCodeEditor, &ProjectView::onTogglePane},
        {viewcmd::TogglePredecessors, &ProjectView::onTogglePane},
        {viewcmd::ToggleSuccessors, &ProjectView::onTogglePane},
        {viewcmd::ToggleResourceAssignments, &ProjectView::onTogglePane},
        {viewcmd::ToggleResourceGraph, &ProjectView::onToggleResourceGraph},
        {viewcmd::Cut, &ProjectView::onCut},
        {viewcmd::Copy, &ProjectView::onCopy},
        {viewcmd::Paste, &ProjectView::onPaste},
        {viewcmd::FillCell, &ProjectView::onFillCell},
        {viewcmd::Delete, &ProjectView::onDelete},
        {viewcmd::FindReplace, &ProjectView::onFindReplace},
        {viewcmd::SelectAll, &ProjectView::onSelectAll},
        {viewcmd::InvertSelection, &ProjectView::onInvertSelection},
        {viewcmd::LinkFinishToStart, &ProjectView::onLinkFinishToStart},
        {viewcmd::LinkStartToFinish, &ProjectView::onLinkStartToFinish},
        {viewcmd::LinkFinishToFinish, &ProjectView::onLinkFinishToFinish},
        {viewcmd::LinkStartToStart, &ProjectView::onLinkStartToStart},
        {viewcmd::UnlinkFinishToStart, &ProjectView::onUnlinkFinishToStart},
        {viewcmd::UnlinkStartToFinish, &ProjectView::onUnlinkStartToFinish},
        {viewcmd::UnlinkFinishToFinish, &ProjectView::onUnlinkFinishToFinish},
        {viewcmd::UnlinkStartToStart, &ProjectView::onUnlinkStartToStart},
        {viewcmd::UnlinkAll, &ProjectView::onUnlinkAll},
        {viewcmd::Renumber, &ProjectView::onRenumber},
        {viewcmd::CollapseNetworkLines, &ProjectView::onCollapseNetworkLines},
        {viewcmd::ShowDataDateLine, &ProjectView::onShowDataDateLine},
        {viewcmd::ShowBarChart, &ProjectView::onShowBarchart},
        {viewcmd::ShowNetwork, &ProjectView::onShowNetwork},
        {viewcmd::Predecessors, &ProjectView::onTogglePane},
        {viewcmd::Successors, &ProjectView::onTogglePane},
        {viewcmd::ResourceAssignments, &ProjectView::onTogglePane},
        {viewcmd::ResourceGraph, &ProjectView::onToggleResourceGraph},
        {viewcmd::ActivityEditor, &ProjectView::onTogglePane},
        {viewcmd::TaskNotes, &ProjectView::onTogglePane},
        {viewcmd::ShowRelationships, &ProjectView::onToggleRelationships},
        {viewcmd::ShowNonDriving, &ProjectView::onToggleNonDriving},
        {viewcmd::ActivityCodes, &ProjectView::onTogglePane},
        {viewcmd::NewActivity, &ProjectView::onNewActivity},
        {viewcmd::UnrelatedActivity, &ProjectView::onUnrelatedActivity},
        {viewcmd::RelatedActivity, &ProjectView::onRelatedActivity},
        {viewcmd::Reserved81, &ProjectView::onEmptyCommand},
        {viewcmd::Reserved82, &ProjectView::onEmptyCommand},
        {viewcmd::InsertText, &ProjectView::onInsertText},
        {viewcmd::InsertImage, &ProjectView::onInsertImage},
        {viewcmd::AutoScheduling, &ProjectView::onAutoScheduling},
        {viewcmd::EndUpdate, &ProjectView::onEndUpdate},
        {viewcmd::CancelUpdate, &ProjectView::onCancelUpdate},
        {viewcmd::RunChecker, &ProjectView::onRunChecker},
        {viewcmd::StopChecker, &ProjectView::onStopChecker},
        {viewcmd::ScheduleNow, &ProjectView::onScheduleNow},
        {viewcmd::ZoomIn, &ProjectView::onZoomIn},
        {viewcmd::ZoomOut, &ProjectView::onZoomOut},
        {viewcmd::ToolEdit, &ProjectView::onTool},
        {viewcmd::ToolDrawActivity, &ProjectView::onTool},
        {viewcmd::ToolDrawText, &ProjectView::onTool},
        {viewcmd::ToolDrawImage, &ProjectView::onTool},
        {viewcmd::ToolFour, &ProjectView::onTool},
        {ViewCommand::CollapseSelectedLines, &ProjectView::onCollapseSelectedLines},
        {ViewCommand::PlaceUnplacedTogether, &ProjectView::onPlaceUnplacedTogether},
        {ViewCommand::PlaceUnplacedApart, &ProjectView::onPlaceUnplacedApart},
        {ViewCommand::GroupByActivityCodes, &ProjectView::onGroupByActivityCodes},
        {viewcmd::ForceCrash, &ProjectView::onForceCrash},
        {viewcmd::ToggleFps, &ProjectView::onToggleFps},
        {viewcmd::SaveFormattedXml, &ProjectView::onSaveFormattedXml},
    };

    // Bound once, however often the menus are built; the context menus
    // enable an item only when the view serves its command.
    if (!servedCommands_.empty())
        return;
    for (const Entry& entry : kCommandTable)
        serve(entry.id,
              [this, handler = entry.handler](wxCommandEvent& event) { (this->*handler)(event); });
    serve(viewcmd::DeleteRelationship,
          [this](wxCommandEvent& e) { onDeleteContextRelationship(e); });
    bindToolsCommands();

    // The main frame turns off the toolbar tools no view answers; the view
    // keeps on those it serves: Cut and Copy while activities are selected
    // (they would otherwise empty the clipboard), the checker while it is
    // not running, the drawing tools in the network view. The Edit menu and
    // the context menus of the table and the chart ask here too.
    for (int id :
         {viewcmd::ToolbarPrint, viewcmd::Cut, viewcmd::Copy, viewcmd::Paste, viewcmd::RunChecker,
          viewcmd::ToolDrawActivity, viewcmd::ToolDrawText, viewcmd::ToolDrawImage})
        Bind(
            wxEVT_UPDATE_UI,
            [this](wxUpdateUIEvent& event) {
                const int tool = event.GetId();
                if (!servesCommand(tool))
                    event.Skip();
                else if (tool == viewcmd::RunChecker)
                    event.Enable(!checking_);
                else if (tool >= viewcmd::ToolDrawActivity && tool <= viewcmd::ToolDrawImage)
                    event.Enable(getViewType() == 1);
                else if (tool == viewcmd::Cut || tool == viewcmd::Copy)
                    event.Enable(selection_ && selection_->count() > 0);
                else
                    event.Enable(true);
            },
            id);

    // Project information and the Format window live in a library above the
    // view; the shell's hooks reach them when the program has them.
    const QuorviaApp* app = quorviaAppIfAny();
    const ShellHooks* hooks = app ? &app->hooks() : nullptr;
    if (hooks && hooks->showProjectInfo)
        serve(viewcmd::ProjectInfo,
              [this](wxCommandEvent&) { quorviaApp().hooks().showProjectInfo(*this, frame_); });
    // The dialogs of the Info, Tools and Edit menus and the chart's Lag To.
    using ViewHook = std::function<void(ProjectViewBase&, wxWindow*)> ShellHooks::*;
    const std::pair<int, ViewHook> dialogs[] = {
        {viewcmd::Calendars, &ShellHooks::showCalendarEditor},
        {viewcmd::CodeLibrary, &ShellHooks::showCodeLibrary},
        {viewcmd::CheckerSettings, &ShellHooks::showCheckerSettings},
        {viewcmd::ReviewExplanations, &ShellHooks::reviewExplanations},
        {viewcmd::FindActivity, &ShellHooks::findActivity},
        {viewcmd::LagTo, &ShellHooks::lagContextRelationship},
        {viewcmd::EditRelationships, &ShellHooks::editContextRelationships},
        {viewcmd::Sort, &ShellHooks::showSort},
        {viewcmd::BeginUpdate, &ShellHooks::showBeginUpdate},
        {viewcmd::UpdateOnSchedule, &ShellHooks::showUpdateOnSchedule},
        {viewcmd::PageSetup, &ShellHooks::pageSetup},
        {viewcmd::PrintPreview, &ShellHooks::printPreview},
        {viewcmd::PageLayout, &ShellHooks::showPageLayout},
        {viewcmd::Print, &ShellHooks::print},
        {viewcmd::ToolbarPrint, &ShellHooks::print},
    };
    for (const auto& [id, hook] : dialogs)
        if (hooks && hooks->*hook)
            serve(id, [this, hook = hook](wxCommandEvent&) {
                (quorviaApp().hooks().*hook)(*this, frame_);
            });
    if (hooks && hooks->editNodeDateOptions)
        for (int id : {viewcmd::StartNodeDate, viewcmd::FinishNodeDate})
            serve(id, [this](wxCommandEvent& event) { onNodeDate(event); });
    if (hooks && hooks->showFormatOptions)
        for (int id : kFormatPages)
            serve(id, [this, id](wxCommandEvent&) { showFormatWindow(id, frame_); });
    if (hooks && hooks->showManagementDialog)
        for (int id : {viewcmd::Filters, viewcmd::SchedulingOptions, viewcmd::CreateStorepoint,
                       viewcmd::ManageStorepoints, viewcmd::CompareStorepoints,
                       viewcmd::ManageLayouts, viewcmd::CostAccounts, viewcmd::OpenResourceLibrary})
            serve(id, [this, id](wxCommandEvent&) {
                quorviaApp().hooks().showManagementDialog(*this, frame_, id);
            });
}

void ProjectView::onEmptyCommand(wxCommandEvent&)
{
}

void ProjectView::showFormatWindow(int command, wxWindow* parent)
{
    // Reached also from the table's windows (their context menus, a double
    // click on a column header), which no menu command passes: the typing
    // is kept before the window's OK reloads the panes over it.
    if (!keepTyping())
        return;
    const auto page = std::find(std::begin(kFormatPages), std::end(kFormatPages), command);
    QuorviaApp* app = quorviaAppIfAny();
    if (page != std::end(kFormatPages) && app && app->hooks().showFormatOptions)
        app->hooks().showFormatOptions(*this, parent, int(page - std::begin(kFormatPages)));
}

// --- Panes and the view type ----------------------------------------------------

void ProjectView::onTogglePane(wxCommandEvent& event)
{
    // What the user typed into the editor was kept (or the command refused)
    // by the gate every command passes; an apply here with nothing to apply
    // would only move the keys to the table.
    if (const char* pane = paneOf(event.GetId()))
        togglePane(pane);
}

void ProjectView::onToggleResourceGraph(wxCommandEvent&)
{
    LayoutData* layout = activeLayout();
    showResourceGraph(layout ? !layout->resourceGraphShown() : !isResourceGraphShown());
}

void ProjectView::onShowBarchart(wxCommandEvent&)
{
    // The field on a node goes with the network: its typing is kept first
    // (the command's gate has kept it already), or the network stays.
    if (!commitTextEdit())
        return;
    // Chosen again while shown, the view type is applied again.
    if (LayoutData* layout = activeLayout()) {
        layout->setLayoutStyle(0);
        layout->setModified(true);
    }
    applyLayoutView();
}

void ProjectView::onShowNetwork(wxCommandEvent&)
{
    if (LayoutData* layout = activeLayout()) {
        layout->setLayoutStyle(1);
        layout->setModified(true);
    }
    applyLayoutView();
}

void ProjectView::onToggleRelationships(wxCommandEvent&)
{
    LayoutData* layout = activeLayout();
    if (!layout)
        return;
    layout->setShowRelationships(!layout->showRelationships());
    layout->setModified(true);
    updateViews(UpdateMask::RowsUnchanged);
    if (MainQuorviaFrame* main = mainFrame())
        main->updateToolbar(this);
}

void ProjectView::onToggleNonDriving(wxCommandEvent&)
{
    LayoutData* layout = activeLayout();
    if (!layout)
        return;
    layout->setShowNonDrivingRelationships(!layout->showNonDrivingRelationships());
    layout->setModified(true);
    updateViews(UpdateMask::RowsUnchanged);
}

void ProjectView::onShowDataDateLine(wxCommandEvent& event)
{
    LayoutData* layout = activeLayout();
    if (!layout)
        return;
    // A view setting of the moment, not a change of the layout.
    const bool modified = layout->isModified();
    SightLines lines = layout->getSightlines();
    lines.dataDateShown = event.IsChecked();
    layout->setSightLines(lines);
    layout->setModified(modified);
    updateViews(UpdateMask::RowsUnchanged);
}

// --- Insert menu and the tools ------------------------------------------------

void ProjectView::onNewActivity(wxCommandEvent&)
{
    newActivity();
}

void ProjectView::onRelatedActivity(wxCommandEvent& event)
{
    if (ActivityEditorPane* editor = activityEditorPane(editor_))
        editor->onRelated(event);
}

void ProjectView::onUnrelatedActivity(wxCommandEvent& event)
{
    if (ActivityEditorPane* editor = activityEditorPane(editor_))
        editor->onUnrelated(event);
}

namespace {

void pressTool(int id)
{
    if (MainQuorviaFrame* main = mainFrame())
        if (wxToolBar* tools = main->GetToolBar())
            tools->ToggleTool(id, true);
}

}  // namespace

// The next press on the network diagram places a text or an image; the
// selection stays as it is.
void ProjectView::onInsertText(wxCommandEvent&)
{
    editTool_ = false;
    tool_ = 2;
    pressTool(viewcmd::ToolDrawText);
}

void ProjectView::onInsertImage(wxCommandEvent&)
{
    editTool_ = false;
    tool_ = 3;
    pressTool(viewcmd::ToolDrawImage);
}

void ProjectView::onTool(wxCommandEvent& event)
{
    const bool userWasHere = userWorksIn(*this);
    const int id = event.GetId();
    editTool_ = id == viewcmd::ToolEdit;
    tool_ = editTool_ ? 0 : id - viewcmd::ToolEdit;
    clearSelection();
    settleKeysAfterSwitch(userWasHere, false);
}

// The field on a node would stay over a chart drawn at another scale: its
// typing is kept first (the command's gate has kept it already), or the
// scale stays.
void ProjectView::onZoomIn(wxCommandEvent&)
{
    if (!commitTextEdit())
        return;
    zoomIn();
    syncChildOffsets();
}

void ProjectView::onZoomOut(wxCommandEvent&)
{
    if (!commitTextEdit())
        return;
    zoomOut();
    syncChildOffsets();
}

// --- Schedule -----------------------------------------------------------------

void ProjectView::onAutoScheduling(wxCommandEvent&)
{
    setAutoScheduling(!autoScheduling_);
}

void ProjectView::onScheduleNow(wxCommandEvent&)
{
    // The dates the run works out are saved with the project: the run is a
    // step of the history, which a run that moves nothing does not keep.
    wxDocument* document = GetDocument();
    if (wxCommandProcessor* history = document ? document->GetCommandProcessor() : nullptr)
        history->Submit(new ScheduleNowCommand(this));
}

// --- Debug --------------------------------------------------------------------

void ProjectView::onForceCrash(wxCommandEvent&)
{
    if (MainQuorviaFrame* main = mainFrame()) {
        wxCommandEvent crash(wxEVT_MENU, cmd::ForceCrash);
        crash.SetEventObject(main);
        main->GetEventHandler()->ProcessEvent(crash);
    }
}

void ProjectView::onToggleFps(wxCommandEvent&)
{
    showFps_ = !showFps_;
    updateViews(UpdateMask::ViewWindows | UpdateMask::ChildWindowC);
}

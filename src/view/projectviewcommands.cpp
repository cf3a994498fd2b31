// The view's command table: every command id the project window's menus,
// the main toolbar, the context menus and the accelerators send, each bound
// to one handler of the view. An id that is not here travels on to the main
// frame (help, About, the activity editor options). Also the small handlers
// that belong to no menu of their own: panes, view type, relationships,
// tools, zoom, scheduling and the Debug menu.
#include <algorithm>
#include <iterator>

#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include "app/commandids.h"
#include "app/mainquorviaframe.h"
#include "app/quorviaapp.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "layout/sightlines.h"
#include "view/activityeditorpane.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"

namespace {

using Handler = void (ProjectView::*)(wxCommandEvent&);

struct Entry {
    int id;
    Handler handler;
};

using namespace viewcmd;

// The pane each toggle command shows or hides.
const char* paneOf(int id)
{
    switch (id) {
        case ToggleActivityEditor:
        case ActivityEditor:
            return "ae";
        case ToggleCodeEditor:
        case ActivityCodes:
            return "acs";
        case TogglePredecessors:
        case Predecessors:
            return "pred";
        case ToggleSuccessors:
        case Successors:
            return "succ";
        case ToggleResourceAssignments:
        case ResourceAssignments:
            return "resources";
        case TaskNotes:
            return "tasknotes";
        default:
            return nullptr;
    }
}

// The Format window's pages in the order the window shows them, by the
// command that opens each.
const int kFormatPages[] = {FormatTimescale, FormatColumns,    FormatBars,
                            FormatNetwork,   FormatSightlines, FormatOrganization,
                            FormatRows,      FormatDates,      FormatCritical};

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

void ProjectView::bindCommandTable()
{
    static const Entry kCommandTable[] = {
        {15, &ProjectView::onEmptyCommand},
        {16, &ProjectView::onEmptyCommand},
        {17, &ProjectView::onEmptyCommand},
        {18, &ProjectView::onEmptyCommand},
        {19, &ProjectView::onEmptyCommand},
        {ToggleActivityEditor, &ProjectView::onTogglePane},
        {ToggleCodeEditor, &ProjectView::onTogglePane},
        {TogglePredecessors, &ProjectView::onTogglePane},
        {ToggleSuccessors, &ProjectView::onTogglePane},
        {ToggleResourceAssignments, &ProjectView::onTogglePane},
        {ToggleResourceGraph, &ProjectView::onToggleResourceGraph},
        {Cut, &ProjectView::onCut},
        {Copy, &ProjectView::onCopy},
        {Paste, &ProjectView::onPaste},
        {FillCell, &ProjectView::onFillCell},
        {Delete, &ProjectView::onDelete},
        {FindReplace, &ProjectView::onFindReplace},
        {SelectAll, &ProjectView::onSelectAll},
        {InvertSelection, &ProjectView::onInvertSelection},
        {LinkFinishToStart, &ProjectView::onLinkFinishToStart},
        {LinkStartToFinish, &ProjectView::onLinkStartToFinish},
        {LinkFinishToFinish, &ProjectView::onLinkFinishToFinish},
        {LinkStartToStart, &ProjectView::onLinkStartToStart},
        {UnlinkFinishToStart, &ProjectView::onUnlinkFinishToStart},
        {UnlinkStartToFinish, &ProjectView::onUnlinkStartToFinish},
        {UnlinkFinishToFinish, &ProjectView::onUnlinkFinishToFinish},
        {UnlinkStartToStart, &ProjectView::onUnlinkStartToStart},
        {UnlinkAll, &ProjectView::onUnlinkAll},
        {Renumber, &ProjectView::onRenumber},
        {CollapseNetworkLines, &ProjectView::onCollapseNetworkLines},
        {ShowDataDateLine, &ProjectView::onShowDataDateLine},
        {ShowBarChart, &ProjectView::onShowBarchart},
        {ShowNetwork, &ProjectView::onShowNetwork},
        {Predecessors, &ProjectView::onTogglePane},
        {Successors, &ProjectView::onTogglePane},
        {ResourceAssignments, &ProjectView::onTogglePane},
        {ResourceGraph, &ProjectView::onToggleResourceGraph},
        {ActivityEditor, &ProjectView::onTogglePane},
        {TaskNotes, &ProjectView::onTogglePane},
        {ShowRelationships, &ProjectView::onToggleRelationships},
        {ShowNonDriving, &ProjectView::onToggleNonDriving},
        {ActivityCodes, &ProjectView::onTogglePane},
        {NewActivity, &ProjectView::onNewActivity},
        {UnrelatedActivity, &ProjectView::onUnrelatedActivity},
        {RelatedActivity, &ProjectView::onRelatedActivity},
        {Reserved81, &ProjectView::onEmptyCommand},
        {Reserved82, &ProjectView::onEmptyCommand},
        {InsertText, &ProjectView::onInsertText},
        {InsertImage, &ProjectView::onInsertImage},
        {AutoScheduling, &ProjectView::onAutoScheduling},
        {EndUpdate, &ProjectView::onEndUpdate},
        {CancelUpdate, &ProjectView::onCancelUpdate},
        {RunChecker, &ProjectView::onRunChecker},
        {StopChecker, &ProjectView::onStopChecker},
        {ScheduleNow, &ProjectView::onScheduleNow},
        {ZoomIn, &ProjectView::onZoomIn},
        {ZoomOut, &ProjectView::onZoomOut},
        {ToolEdit, &ProjectView::onTool},
        {ToolDrawActivity, &ProjectView::onTool},
        {ToolDrawText, &ProjectView::onTool},
        {ToolDrawImage, &ProjectView::onTool},
        {ToolFour, &ProjectView::onTool},
        {ViewCommand::CollapseSelectedLines, &ProjectView::onCollapseSelectedLines},
        {ViewCommand::PlaceUnplacedTogether, &ProjectView::onPlaceUnplacedTogether},
        {ViewCommand::PlaceUnplacedApart, &ProjectView::onPlaceUnplacedApart},
        {ViewCommand::GroupByActivityCodes, &ProjectView::onGroupByActivityCodes},
        {ForceCrash, &ProjectView::onForceCrash},
        {ToggleFps, &ProjectView::onToggleFps},
        {SaveFormattedXml, &ProjectView::onSaveFormattedXml},
    };

    // Bound once, however often the menus are built; the context menus
    // enable an item only when the view serves its command.
    if (!servedCommands_.empty())
        return;
    for (const Entry& entry : kCommandTable) {
        Bind(wxEVT_MENU, entry.handler, this, entry.id);
        servedCommands_.insert(entry.id);
    }
    serve(DeleteRelationship, [this](wxCommandEvent& e) { onDeleteContextRelationship(e); });
    bindToolsCommands();

    // The main frame turns off the toolbar tools no view answers; the view
    // keeps on those it serves: Cut and Copy while activities are selected
    // (they would otherwise empty the clipboard), the checker while it is
    // not running, the drawing tools in the network view. The Edit menu and
    // the context menus of the table and the chart ask here too.
    for (int id : {ToolbarPrint, Cut, Copy, Paste, RunChecker, ToolDrawActivity, ToolDrawText,
                   ToolDrawImage})
        Bind(
            wxEVT_UPDATE_UI,
            [this](wxUpdateUIEvent& event) {
                const int tool = event.GetId();
                if (!servesCommand(tool))
                    event.Skip();
                else if (tool == RunChecker)
                    event.Enable(!checking_);
                else if (tool >= ToolDrawActivity && tool <= ToolDrawImage)
                    event.Enable(getViewType() == 1);
                else if (tool == Cut || tool == Copy)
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
        serve(ProjectInfo,
              [this](wxCommandEvent&) { quorviaApp().hooks().showProjectInfo(*this, frame_); });
    // The dialogs of the Info, Tools and Edit menus and the chart's Lag To.
    using ViewHook = std::function<void(ProjectViewBase&, wxWindow*)> ShellHooks::*;
    const std::pair<int, ViewHook> dialogs[] = {
        {Calendars, &ShellHooks::showCalendarEditor},
        {CodeLibrary, &ShellHooks::showCodeLibrary},
        {CheckerSettings, &ShellHooks::showCheckerSettings},
        {ReviewExplanations, &ShellHooks::reviewExplanations},
        {FindActivity, &ShellHooks::findActivity},
        {LagTo, &ShellHooks::lagContextRelationship},
        {EditRelationships, &ShellHooks::editContextRelationships},
        {Sort, &ShellHooks::showSort},
        {BeginUpdate, &ShellHooks::showBeginUpdate},
        {UpdateOnSchedule, &ShellHooks::showUpdateOnSchedule},
        {PageSetup, &ShellHooks::pageSetup},
        {PrintPreview, &ShellHooks::printPreview},
        {PageLayout, &ShellHooks::showPageLayout},
        {Print, &ShellHooks::print},
        {ToolbarPrint, &ShellHooks::print},
    };
    for (const auto& [id, hook] : dialogs)
        if (hooks && hooks->*hook)
            serve(id, [this, hook = hook](wxCommandEvent&) {
                (quorviaApp().hooks().*hook)(*this, frame_);
            });
    if (hooks && hooks->editNodeDateOptions)
        for (int id : {StartNodeDate, FinishNodeDate})
            serve(id, [this](wxCommandEvent& event) { onNodeDate(event); });
    if (hooks && hooks->showFormatOptions)
        for (int id : kFormatPages)
            serve(id, [this, id](wxCommandEvent&) { showFormatWindow(id, frame_); });
    if (hooks && hooks->showManagementDialog)
        for (int id : {Filters, SchedulingOptions, CreateStorepoint, ManageStorepoints,
                       CompareStorepoints, ManageLayouts, CostAccounts, ResourceLibrary})
            serve(id, [this, id](wxCommandEvent&) {
                quorviaApp().hooks().showManagementDialog(*this, frame_, id);
            });
}

void ProjectView::onEmptyCommand(wxCommandEvent&)
{
}

void ProjectView::showFormatWindow(int command, wxWindow* parent)
{
    const auto page = std::find(std::begin(kFormatPages), std::end(kFormatPages), command);
    QuorviaApp* app = quorviaAppIfAny();
    if (page != std::end(kFormatPages) && app && app->hooks().showFormatOptions)
        app->hooks().showFormatOptions(*this, parent, int(page - std::begin(kFormatPages)));
}

// --- Panes and the view type ----------------------------------------------------

void ProjectView::onTogglePane(wxCommandEvent& event)
{
    const char* pane = paneOf(event.GetId());
    if (!pane)
        return;
    // Hiding the editor keeps what the user typed into it.
    if (event.GetId() == ActivityEditor)
        if (ActivityEditorPane* editor = activityEditorPane(editor_))
            editor->applyChanges();
    togglePane(pane);
}

void ProjectView::onToggleResourceGraph(wxCommandEvent&)
{
    LayoutData* layout = activeLayout();
    showResourceGraph(layout ? !layout->resourceGraphShown() : !isResourceGraphShown());
}

void ProjectView::onShowBarchart(wxCommandEvent&)
{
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
    pressTool(ToolDrawText);
}

void ProjectView::onInsertImage(wxCommandEvent&)
{
    editTool_ = false;
    tool_ = 3;
    pressTool(ToolDrawImage);
}

void ProjectView::onTool(wxCommandEvent& event)
{
    const int id = event.GetId();
    editTool_ = id == ToolEdit;
    tool_ = editTool_ ? 0 : id - ToolEdit;
    clearSelection();
}

void ProjectView::onZoomIn(wxCommandEvent&)
{
    zoomIn();
    syncChildOffsets();
    cancelTextEdit();
}

void ProjectView::onZoomOut(wxCommandEvent&)
{
    zoomOut();
    syncChildOffsets();
    cancelTextEdit();
}

// --- Schedule -----------------------------------------------------------------

void ProjectView::onAutoScheduling(wxCommandEvent&)
{
    setAutoScheduling(!autoScheduling_);
}

void ProjectView::onScheduleNow(wxCommandEvent&)
{
    updateViews(autoScheduling_ ? UpdateMask::LogicChanged
                                : UpdateMask::RowsChanged | UpdateMask::Reschedule);
    if (wxDocument* document = GetDocument())
        document->Modify(true);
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

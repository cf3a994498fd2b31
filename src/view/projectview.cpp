#include "view/projectview.h"
#include "view/resourcepanes.h"

#include <algorithm>
#include <cmath>

#include <glog/logging.h>
#include <wx/aui/framemanager.h>
#include <wx/cmdproc.h>
#include <wx/icon.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

#include "app/commandids.h"
#include "app/embeddedgraphics.h"
#include "app/mainquorviaframe.h"
#include "app/mainstatusbar.h"
#include "app/projectdocument.h"
#include "app/quorviaapp.h"
#include "base/text.h"
#include "chart/schedulevisualizer.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "layout/drawingresources.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "organize/barorganization.h"
#include "organize/networkorganization.h"
#include "project/balloonnotelist.h"
#include "project/projectdata.h"
#include "view/customchildframe.h"
#include "view/directvisualtextctrl.h"
#include "view/dockmanager.h"
#include "view/findreplace.h"
#include "view/mouseaction.h"
#include "view/switchkeys.h"
#include "view/viewballoonnotes.h"
#include "view/viewcommandids.h"
#include "view/viewkeyboard.h"
#include "view/viewpanes.h"
#include "view/visualwindow.h"
#include "widgets/focusreturn.h"

wxIMPLEMENT_DYNAMIC_CLASS(ProjectView, ProjectViewBase);

namespace {

// A balloon note as the organizations see it while they place it.
class NoteAnchor : public AnchoredNote {
public:
    NoteAnchor(BalloonNote* note, const ProjectView& view) : note_(note), view_(view) {}

    // The view's own notes name their activities by identifier and are
    // looked up afresh, so a deleted activity is simply not found.
    const Relationship* noteRelationship() const override
    {
        if (auto* loop = dynamic_cast<const ViewLoopNote*>(note_))
            return loop->currentRelationship(relationship_) ? &relationship_ : nullptr;
        auto* loop = dynamic_cast<const BN_Loop*>(note_);
        return loop ? &loop->relationship() : nullptr;
    }
    const Activity* noteActivity() const override
    {
        if (auto* finding = dynamic_cast<const ViewCpmNote*>(note_))
            return finding->currentActivity();
        auto* checker = dynamic_cast<const BN_CPM*>(note_);
        const ActivityManager* schedule = view_.activityManager();
        return checker && schedule ? schedule->findActivity(checker->activityId()) : nullptr;
    }
    void setAnchor(int32_t value, Axis axis) override { note_->setAnchor(value, axis); }

private:
    BalloonNote* note_;
    const ProjectView& view_;
    mutable Relationship relationship_;
};

// The picture of a project on its window.
constexpr const char* kDocumentIcon = "quorvia_document_16_png";

}  // namespace

// Holds the adapters handed out by collectNotes until the next organize.
struct ProjectViewNoteAnchors {
    std::vector<std::unique_ptr<NoteAnchor>> anchors;
};

ProjectView::ProjectView() : visualizer_(std::make_unique<ScheduleVisualizer>())
{
    wxAcceleratorEntry entries[1];
    entries[0].Set(wxACCEL_NORMAL, WXK_F9, ViewCommand::ScheduleNow);
    accelerators_ = wxAcceleratorTable(1, entries);
}

ProjectView::~ProjectView()
{
    // A field still open outlives the view only with its windows.
    if (textEdit_ && frame_)
        textEdit_->detach();
    textEdit_ = nullptr;
    dropOwnMouseAction();
    layoutChangedConnection_.disconnect();
    storepointChangedConnection_.disconnect();
    if (ProjectData* data = project()) {
        for (Organization* organization :
             {static_cast<Organization*>(&data->barOrganization()),
              static_cast<Organization*>(&data->networkOrganization())}) {
            if (organization->view() == this)
                organization->setView(nullptr);
        }
    }
    if (frame_) {
        keyboard_.reset();
        frame_->Unbind(wxEVT_SIZE, &ProjectView::onFrameSize, this);
        frame_->Unbind(wxEVT_CHAR_HOOK, &ProjectView::onFrameKey, this);
        frame_->Unbind(wxEVT_LEAVE_WINDOW, &ProjectView::onFrameLeave, this);
        if (timescaleWindow_)
            timescaleWindow_->Unbind(wxEVT_SIZE, &ProjectView::onTimescaleSize, this);
    }
    if (selection_)
        selection_->setBeforeChange(nullptr);
    if (dockManager_)
        dockManager_->UnInit();
}

// --- wxView ------------------------------------------------------------------

bool ProjectView::OnCreate(wxDocument* document, long /*flags*/)
{
    visualizer_->setView(this);
    if (ProjectData* data = project()) {
        data->barOrganization().setView(this);
        data->networkOrganization().setView(this);
    }
    resetSelection();
    connectLayoutSignals();

    if (!createFrame(document)) {
        LOG(ERROR) << "Fatal Error: Could not create ProjectView frame.";
        return false;
    }
    if (!createMenus()) {
        LOG(ERROR) << "Fatal Error: Could not create ProjectView frame's menus.";
        return false;
    }
    if (!createChildren()) {
        LOG(ERROR) << "Fatal Error: Could not create ProjectView frame's children.";
        return false;
    }
    if (!setupDockManager()) {
        LOG(ERROR) << "Fatal Error: Failed to setup the Dock Manager.";
        return false;
    }

    // The View menu's view-type items follow the layout, then the windows.
    if (viewMenu_) {
        viewMenu_->Check(getViewType() == 1 ? ViewCommand::NetworkView : ViewCommand::BarChartView,
                         true);
    }
    applyLayoutView();

    if (isUpdating()) {
        if (LayoutData* layout = activeLayout()) {
            SightLines lines = layout->getSightlines();
            lines.dataDateShown = true;
            layout->setSightLines(lines);
        }
    }
    if (LayoutData* layout = activeLayout())
        layout->setModified(false);

    frame_->Show();
    Activate(true);
    if (QuorviaApp* app = quorviaAppIfAny(); app && app->mainFrame())
        app->mainFrame()->updateToolbar(this);
    frame_->Refresh();
    frame_->Layout();
    // The keys start on the table (the chart in the network view), so the
    // first arrow or letter acts on the rows as after a click on them.
    restoreKeysSoon();
    return true;
}

bool ProjectView::OnClose(bool deleteWindow)
{
    if (GetDocument() && !GetDocument()->Close())
        return false;
    releaseMouseCaptures();
    dropOwnMouseAction();
    // An open in-place field goes with the windows, keeping nothing.
    if (textEdit_) {
        textEdit_->detach();
        textEdit_ = nullptr;
        textEditId_.clear();
    }
    if (QuorviaApp* app = quorviaAppIfAny(); app && app->mainFrame()) {
        if (wxToolBar* tools = app->mainFrame()->GetToolBar())
            tools->ToggleTool(cmd::ToolEdit, true);
    }
    if (frame_)
        frame_->SetTitle(QuorviaApp::title());
    Activate(false);
    wxWindow* frame = frame_;
    keyboard_.reset();
    if (frame_) {
        frame_->Unbind(wxEVT_SIZE, &ProjectView::onFrameSize, this);
        frame_->Unbind(wxEVT_CHAR_HOOK, &ProjectView::onFrameKey, this);
        frame_->Unbind(wxEVT_LEAVE_WINDOW, &ProjectView::onFrameLeave, this);
        if (timescaleWindow_)
            timescaleWindow_->Unbind(wxEVT_SIZE, &ProjectView::onTimescaleSize, this);
    }
    if (dockManager_) {
        dockManager_->UnInit();
        dockManager_.reset();
    }
    // The windows go with the frame; nothing may reach them afterwards.
    frame_ = nullptr;
    forgetMenus();
    outerSplitter_ = barSplitterWindow_ = nullptr;
    tablePanel_ = editorScroller_ = nullptr;
    chartPanel_ = nullptr;
    visualWindow_ = nullptr;
    table_ = nullptr;
    header_ = nullptr;
    timescale_ = nullptr;
    lineWindow_ = nullptr;
    barSplitter_ = nullptr;
    tableWindow_ = headerWindow_ = timescaleWindow_ = lineNumberWindow_ = nullptr;
    resourceWindow_ = editor_ = nullptr;
    paneWindows_.clear();
    SetFrame(nullptr);
    if (deleteWindow && frame)
        frame->Destroy();
    return true;
}

wxPrintout* ProjectView::OnCreatePrintout()
{
    QuorviaApp* app = quorviaAppIfAny();
    if (!app || !app->hooks().createPrintout)
        return nullptr;
    return app->hooks().createPrintout(*this);
}

void ProjectView::OnActivateView(bool activate, wxView*, wxView*)
{
    if (!activate)
        return;
    if (QuorviaApp* app = quorviaAppIfAny(); app && app->mainFrame())
        app->mainFrame()->updateToolbar(this);
    if (statusBar_)
        setMainStatusBar(statusBar_);
    // The bar shows this project's storepoint and rows, not the last one's.
    updateStatusText();
    // A click on the project's tab leaves the keys on the tab bar, or the
    // toolkit hands them to the window's first field; they go back to
    // where they were in this project.
    restoreKeysSoon();
}

wxWindow* ProjectView::keysTarget() const
{
    return keyboard_ ? keyboard_->target() : nullptr;
}

void ProjectView::restoreKeys()
{
    if (keyboard_)
        keyboard_->restore();
}

void ProjectView::restoreKeysSoon()
{
    if (keyboard_)
        keyboard_->restoreSoon();
}

bool ProjectView::createFrame(wxDocument* document)
{
    QuorviaApp* app = quorviaAppIfAny();
    MainQuorviaFrame* main = app ? app->mainFrame() : nullptr;
    if (!main)
        return false;
    // The view makes its own frame, with the title, size, style and name
    // the application's frame factory would give: the shell cannot name the
    // frame class this library adds (its docking and key hooks).
    wxString title = QuorviaApp::title();
    if (auto* projectDocument = wxDynamicCast(document, ProjectDocument))
        title = projectDocument->projectTitle();
    frame_ =
        new CustomMDIChildFrame(document, this, main, wxID_ANY, title, wxDefaultPosition,
                                wxSize(QuorviaApp::kChildFrameWidth, QuorviaApp::kChildFrameHeight),
                                wxDEFAULT_FRAME_STYLE | wxMAXIMIZE | wxWANTS_CHARS, "frame");
    frame_->Hide();
    SetFrame(frame_);
    keyboard_ = std::make_unique<ViewKeyboard>(*frame_, [this]() -> wxWindow* {
        wxWindow* table = tableWindow_;
        if (getViewType() != 1 && table && table->IsShownOnScreen())
            return table;
        return visualWindow_;
    });
    frame_->Bind(wxEVT_SIZE, &ProjectView::onFrameSize, this);
    // Keys typed in any child window pass the frame first.
    frame_->Bind(wxEVT_CHAR_HOOK, &ProjectView::onFrameKey, this);
    frame_->Bind(wxEVT_LEAVE_WINDOW, &ProjectView::onFrameLeave, this);
    wxIcon icon;
    icon.CopyFromBitmap(EmbeddedGraphics::getBitmap(kDocumentIcon));
    if (icon.IsOk())
        frame_->SetIcon(icon);
    statusBar_ = mainStatusBar();
    return true;
}

void ProjectView::onFrameKey(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_ESCAPE || !dropMouseAction()) {
        event.Skip();
        return;
    }
    // The action is gone (its destructor put back what it changed); the
    // windows show what is left.
    updateViews(UpdateMask::ViewWindows);
}

void ProjectView::onFrameLeave(wxMouseEvent& event)
{
    EmbeddedGraphics::showStandardCursor();
    event.Skip();
}

bool ProjectView::createMenus()
{
    return createMenuBar(GetDocument());
}

bool ProjectView::createChildren()
{
    ViewPaneFactory& panes = viewPaneFactory();

    wxWindow* codeSelector = panes.createCodeSelector(frame_, *this);
    paneWindows_["acs"] = codeSelector;
    // The strip shows the shown storepoint's codes from the start.
    fillCodeSelector(false);

    editorScroller_ = new wxScrolledWindow(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                           wxHSCROLL, "panel");
    editorScroller_->SetScrollRate(7, 0);
    editor_ = panes.createActivityEditor(editorScroller_, *this);
    auto* editorSizer = new wxBoxSizer(wxHORIZONTAL);
    editorSizer->Add(editor_, 1, wxEXPAND);
    editorScroller_->SetSizer(editorSizer);
    paneWindows_["ae"] = editorScroller_;

    outerSplitter_ = new wxSplitterWindow(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxSP_3DSASH | wxNO_BORDER, "splitter");
    outerSplitter_->SetMinimumPaneSize(62);
    outerSplitter_->SetSashGravity(0.5);

    if (!createChartChildren())
        return false;

    resourceWindow_ = panes.createResourceUtilization(outerSplitter_, *this);
    resourceWindow_->Hide();
    outerSplitter_->Initialize(barSplitterWindow_);
    // The resource window keeps the height its list needs: the panes shown
    // above (the code strip, the relationship panes) take their room from
    // the chart, and the user's drag of the sash stops there.
    outerSplitter_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        outerSplitter_->CallAfter([this] { keepResourceListHeight(); });
    });
    outerSplitter_->Bind(wxEVT_SPLITTER_SASH_POS_CHANGING, [this](wxSplitterEvent& event) {
        event.Skip();
        const int most = resourceSashLimit();
        if (most >= 0 && event.GetSashPosition() > most)
            event.SetSashPosition(most);
    });
    barSplitterWindow_->Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, &ProjectView::onSashChanged, this);

    barSplitterWindow_->SetMinimumPaneSize(20);
    chartPanel_->Show();
    tablePanel_->Show();
    visualWindow_->Show();
    tableWindow_->Show();

    paneWindows_["tasknotes"] = panes.createTaskNotes(frame_, *this);
    paneWindows_["loosetext"] = panes.createLooseTextEditor(frame_, *this);
    paneWindows_["pred"] = panes.createRelationshipPanel(frame_, *this, false);
    paneWindows_["succ"] = panes.createRelationshipPanel(frame_, *this, true);
    paneWindows_["resources"] = panes.createResourceAssignment(frame_, *this);
    return true;
}

bool ProjectView::setupDockManager()
{
    dockManager_ = std::make_unique<DockManager>();
    dockManager_->SetFlags(dockManager_->GetFlags());
    dockManager_->SetManagedWindow(frame_);

    dockManager_->AddPane(outerSplitter_,
                          wxAuiPaneInfo().Name("view").CenterPane().PaneBorder(true).Resizable());

    auto sized = [](wxAuiPaneInfo info, wxSize minimum, wxSize maximum, wxSize best) {
        return info.MinSize(minimum).MaxSize(maximum).BestSize(best).FloatingSize(best).PinButton(
            true);
    };
    const wxSize anyMax(9999, 9999);
    dockManager_->AddPane(paneWindows_["acs"],
                          sized(wxAuiPaneInfo()
                                    .Name("acs")
                                    .Caption(_("Activity Code Editor"))
                                    .Top()
                                    .Layer(1)
                                    .LeftDockable(false)
                                    .RightDockable(false),
                                wxSize(100, 30), wxSize(9999, 50), wxSize(1000, 30))
                              .Hide());
    const int editorHeight = editor_ ? std::max(editor_->GetMinSize().GetHeight(), 0) : 0;
    dockManager_->AddPane(paneWindows_["ae"],
                          sized(wxAuiPaneInfo()
                                    .Name("ae")
                                    .Caption(_("Activity Editor"))
                                    .Bottom()
                                    .LeftDockable(false)
                                    .RightDockable(false),
                                wxSize(200, 60), wxSize(9999, 125), wxSize(1000, editorHeight))
                              .Show());
    dockManager_->AddPane(
        paneWindows_["tasknotes"],
        sized(wxAuiPaneInfo().Name("tasknotes").Caption(_("Task Notes Editor")).Right(),
              wxSize(120, 120), anyMax, wxSize(250, 160))
            .Hide());
    dockManager_->AddPane(paneWindows_["loosetext"],
                          sized(wxAuiPaneInfo().Name("loosetext").Caption(_("Text Editor")).Float(),
                                wxSize(140, 120), anyMax, wxSize(250, 160))
                              .Hide());
    dockManager_->AddPane(
        paneWindows_["pred"],
        sized(wxAuiPaneInfo().Name("pred").Caption(_("Predecessors")).Top().Layer(0).Position(0),
              wxSize(200, 100), anyMax, wxSize(488, 160))
            .Hide());
    dockManager_->AddPane(
        paneWindows_["succ"],
        sized(wxAuiPaneInfo().Name("succ").Caption(_("Successors")).Top().Layer(0).Position(1),
              wxSize(200, 100), anyMax, wxSize(488, 160))
            .Hide());
    dockManager_->AddPane(
        paneWindows_["resources"],
        sized(wxAuiPaneInfo().Name("resources").Caption(_("Resources")).Top().Layer(0).Position(3),
              wxSize(200, 100), anyMax, wxSize(488, 160))
            .Hide());
    dockManager_->Bind(wxEVT_AUI_PANE_CLOSE, &ProjectView::onPaneClose, this);
    dockManager_->Update();
    fitContentPanes();
    return true;
}

// --- Queries -----------------------------------------------------------------

ProjectData* ProjectView::project() const
{
    auto* document = wxDynamicCast(GetDocument(), ProjectDocument);
    return document ? document->getProject() : nullptr;
}

LayoutData* ProjectView::activeLayout() const
{
    ProjectData* data = project();
    return data ? data->activeLayout() : nullptr;
}

std::shared_ptr<Storepoint> ProjectView::shownStorepoint() const
{
    ProjectData* data = project();
    return data ? data->shownStorepoint() : nullptr;
}

std::vector<std::shared_ptr<Storepoint>> ProjectView::projectStorepoints() const
{
    ProjectData* data = project();
    return data ? data->storepoints() : std::vector<std::shared_ptr<Storepoint>>();
}

ActivityManager* ProjectView::activityManager() const
{
    LayoutData* layout = activeLayout();
    Storepoint* storepoint = layout ? layout->storepoint() : nullptr;
    return storepoint ? storepoint->activityManager() : nullptr;
}

int ProjectView::getViewType() const
{
    LayoutData* layout = activeLayout();
    return layout && layout->layoutStyle() == 1 ? 1 : 0;
}

double ProjectView::getZoom(int viewType) const
{
    if (viewType == -1)
        viewType = getViewType();
    return viewType == 1 ? networkZoom_ : barChartZoom_;
}

void ProjectView::setZoom(double zoom, int viewType, bool noRefresh)
{
    const double current = getZoom(-1);
    const double shown = visualizer_->getDeviceUnitsPerBaseUnit();
    const bool showsCurrent = std::fabs(shown - current * visualizer_->fullScale()) < 1e-9;
    if (showsCurrent && (zoom >= 1.5 || zoom <= 0.13))
        return;
    const double held = zoom > kMaxZoom ? kMaxZoom : (zoom >= kMinZoom ? zoom : kMinZoom);
    const int type = viewType == -1 ? getViewType() : viewType;
    (type == 1 ? networkZoom_ : barChartZoom_) = held;
    if (noRefresh)
        return;
    visualizer_->setDeviceUnitsPerBaseUnit(held * visualizer_->fullScale(), type);
    updateViews(UpdateMask::RowsUnchanged);
    if (LayoutData* layout = activeLayout())
        layout->setModified(true);
}

void ProjectView::zoomIn()
{
    zoomBy(1.5);
}

void ProjectView::zoomOut()
{
    zoomBy(1 / 1.5);
}

// A step starts from the scale on screen. A stretch of the timescale
// changes the scale but not the zoom, and a step from the zoom kept before
// it would go the wrong way: Zoom In on a chart stretched past full size
// would shrink it to full size. A step that cannot go its way (the chart
// at or past the limit it goes to) changes nothing.
void ProjectView::zoomBy(double factor)
{
    const double zoom = getZoom(-1);
    double shown = visualizer_->getDeviceUnitsPerBaseUnit() / visualizer_->fullScale();
    // Unstretched, the zoom itself: the same steps, to the bit, as ever.
    if (std::fabs(shown - zoom) < 1e-9)
        shown = zoom;
    const double next = std::clamp(shown * factor, kMinZoom, kMaxZoom);
    if (factor > 1 ? next <= shown : next >= shown)
        return;
    setZoom(next);
}

Organization* ProjectView::getOrganization() const
{
    ProjectData* data = project();
    if (!data)
        return nullptr;
    if (getViewType() == 1)
        return &data->networkOrganization();
    return &data->barOrganization();
}

bool ProjectView::isUpdating() const
{
    ProjectData* data = project();
    return data && data->isUpdating();
}

bool ProjectView::isPaneShown(const wxString& pane) const
{
    if (!dockManager_)
        return false;
    const wxAuiPaneInfo& info = dockManager_->GetPane(pane);
    return info.IsOk() && info.IsShown();
}

bool ProjectView::isResourceGraphShown() const
{
    return outerSplitter_ && outerSplitter_->IsSplit() && resourceWindow_ &&
           resourceWindow_->IsShown();
}

bool ProjectView::layoutShowsRelationships() const
{
    LayoutData* layout = activeLayout();
    return !layout || layout->showRelationships();
}

bool ProjectView::layoutShowsNonDrivingRelationships() const
{
    LayoutData* layout = activeLayout();
    return !layout || layout->showNonDrivingRelationships();
}

bool ProjectView::dropMouseAction()
{
    const std::shared_ptr<MouseAction> action = ActiveMouseAction::get();
    if (!action || action->view() != this)
        return false;
    releaseMouseCaptures();
    return ActiveMouseAction::reset();
}

void ProjectView::dropOwnMouseAction()
{
    const std::shared_ptr<MouseAction> action = ActiveMouseAction::get();
    if (!action || action->view() != this)
        return;
    // The view goes: nothing may stay locked on its behalf.
    ActiveMouseAction::setLocked(false);
    ActiveMouseAction::reset();
}

std::optional<ViewSettings> ProjectView::viewSettings() const
{
    if (!visualWindow_)
        return std::nullopt;
    ViewSettings settings;
    settings.present = true;
    settings.barChartHorizontal = visualWindow_->firstColumn(0);
    settings.barChartVertical = visualWindow_->firstRow(0);
    settings.networkHorizontal = visualWindow_->firstColumn(1);
    settings.networkVertical = visualWindow_->firstRow(1);
    settings.barChartDevicePerBase = visualizer_->getDeviceUnitsPerBaseUnit(0);
    settings.networkDevicePerBase = visualizer_->getDeviceUnitsPerBaseUnit(1);
    settings.barChartZoom = barChartZoom_;
    settings.networkZoom = networkZoom_;
    return settings;
}

int ProjectView::sortKey() const
{
    LayoutData* layout = activeLayout();
    return layout ? layout->sortKey() : 0;
}

const NetworkLineMap& ProjectView::networkLines() const
{
    static const NetworkLineMap none;
    LayoutData* layout = activeLayout();
    return layout ? layout->networkLines() : none;
}

int32_t ProjectView::networkLine(const wxString& id)
{
    LayoutData* layout = activeLayout();
    return layout ? layout->networkLine(id) : -1;
}

int32_t ProjectView::maxNetworkLine() const
{
    LayoutData* layout = activeLayout();
    return layout ? layout->maxNetworkLine() : 0;
}

void ProjectView::mergeNetworkLines(const NetworkLineMap& lines)
{
    if (LayoutData* layout = activeLayout())
        layout->mergeNetworkLines(lines);
}

void ProjectView::removeNetworkLines(const std::vector<wxString>& ids)
{
    if (LayoutData* layout = activeLayout())
        layout->removeNetworkLines(ids);
}

void ProjectView::syncCodeOptions()
{
    if (LayoutData* layout = activeLayout())
        layout->syncCodeOptions();
}

const BalloonResources& ProjectView::balloonResources() const
{
    if (QuorviaApp* app = quorviaAppIfAny())
        return app->drawingResources().balloon;
    return DrawingResources::builtIn().balloon;
}

const PenDescription& ProjectView::relationshipPen() const
{
    if (QuorviaApp* app = quorviaAppIfAny())
        return app->drawingResources().barRelationshipPen;
    return DrawingResources::builtIn().barRelationshipPen;
}

const TableResources& ProjectView::tableResources() const
{
    if (QuorviaApp* app = quorviaAppIfAny())
        return app->drawingResources().table;
    return VisualizerView::tableResources();
}

double ProjectView::timeToDevice(const boost::posix_time::ptime& t) const
{
    return visualizer_->timeToDevice(t);
}

void ProjectView::collectNotes(AnchoredNote::Kind kind, std::vector<AnchoredNote*>& out) const
{
    ProjectData* data = project();
    if (!data)
        return;
    std::vector<BalloonNote*> notes;
    data->balloonNotes().collect(
        notes, kind == AnchoredNote::Loop ? BalloonNote::LoopKind : BalloonNote::CpmKind);
    if (!noteAnchors_)
        noteAnchors_ = std::make_unique<ProjectViewNoteAnchors>();
    for (BalloonNote* note : notes) {
        noteAnchors_->anchors.push_back(std::make_unique<NoteAnchor>(note, *this));
        out.push_back(noteAnchors_->anchors.back().get());
    }
}

void ProjectView::dropNoteAnchors()
{
    noteAnchors_.reset();
}

// --- Panes, splitters, scrolling ----------------------------------------------

void ProjectView::togglePane(const wxString& pane)
{
    if (!dockManager_)
        return;
    wxAuiPaneInfo& info = dockManager_->GetPane(pane);
    if (!info.IsOk())
        return;
    // A pane that hides with the keys would take them along: they go back
    // to the control that held them before, or the home.
    const bool keysLeave = info.IsShown() && holdsFocus(info.window);
    info.Show(!info.IsShown());
    dockManager_->Update();
    if (keysLeave)
        restoreKeys();
    // A pane shown again takes its content's size at its new width.
    fitContentPanes();
    if (QuorviaApp* app = quorviaAppIfAny(); app && app->mainFrame())
        app->mainFrame()->updateToolbar(this);
}

void ProjectView::syncLooseTextEditor()
{
    const auto found = paneWindows_.find("loosetext");
    if (found == paneWindows_.end())
        return;
    if (auto* editor = dynamic_cast<LooseTextPane*>(found->second))
        editor->loadCurrentText();
}

void ProjectView::showLooseTextEditor(bool show)
{
    const auto found = paneWindows_.find("loosetext");
    if (!dockManager_ || found == paneWindows_.end() || !found->second)
        return;
    wxAuiPaneInfo& info = dockManager_->GetPane("loosetext");
    if (!info.IsOk())
        return;
    auto* editor = dynamic_cast<LooseTextPane*>(found->second);
    if (show && editor)
        editor->loadCurrentText();
    // Its floating window is made hidden with the view, before the chart
    // has a place on the screen: each time it opens it comes beside the
    // chart, where the user draws and clicks the texts it edits.
    if (show && info.IsFloating() && !info.IsShown())
        info.FloatingPosition(looseTextEditorPlace(info.floating_size));
    info.Show(show);
    dockManager_->Update();
    if (show && editor) {
        // A floating editor is a window of its own: it takes the keyboard
        // only as the active one.
        if (info.IsFloating() && info.frame)
            info.frame->Raise();
        editor->focusText();
    }
    if (QuorviaApp* app = quorviaAppIfAny(); app && app->mainFrame())
        app->mainFrame()->updateToolbar(this);
    // The keys of a closed editor go to the view, not to the main frame's
    // first control.
    if (!show)
        restoreKeysSoon();
}

wxPoint ProjectView::looseTextEditorPlace(const wxSize& size) const
{
    // Over the right of the chart, near its top: beside what the user
    // draws on, clear of the menus and the table.
    constexpr int kMargin = 16;
    wxWindow* chart = visualWindow_ ? static_cast<wxWindow*>(visualWindow_) : frame_;
    const wxRect area = chart->GetScreenRect();
    const int width = size.GetWidth() > 0 ? size.GetWidth() : 250;
    return wxPoint(std::max(area.GetLeft(), area.GetRight() - width - kMargin),
                   area.GetTop() + kMargin);
}

void ProjectView::onPaneClose(wxAuiManagerEvent& event)
{
    // The editor and its task notes close over typing only once it is
    // kept; typing they refuse keeps them open, with the reason.
    if (wxAuiPaneInfo* pane = event.GetPane();
        pane && (pane->name == "ae" || pane->name == "tasknotes") && !keepTyping()) {
        event.Veto();
        return;
    }
    if (wxAuiPaneInfo* pane = event.GetPane()) {
        pane->Hide();
        // The loose text editor hears that it closes (it hands the
        // keyboard back to the main frame).
        if (pane->name == "loosetext" && pane->window)
            pane->window->Close();
    }
    if (QuorviaApp* app = quorviaAppIfAny(); app && app->mainFrame())
        app->mainFrame()->updateToolbar(this);
    event.Skip();
}

void ProjectView::onFrameSize(wxSizeEvent& event)
{
    event.Skip();
    fitContentPanes();
}

bool ProjectView::fitContentPanes()
{
    if (!dockManager_)
        return false;
    bool changed = false;
    for (const char* name : {"ae", "acs"}) {
        wxAuiPaneInfo& pane = dockManager_->GetPane(name);
        wxWindow* window = pane.IsOk() ? pane.window : nullptr;
        if (!window || !window->GetSizer())
            continue;
        wxSize size = window->GetSizer()->GetMinSize();
        // Content wider than the pane scrolls: the bar takes its height.
        if (window->GetClientSize().GetWidth() < size.GetWidth())
            size.SetHeight(size.GetHeight() + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, window));
        if (pane.min_size == size && pane.best_size == size && pane.max_size == size)
            continue;
        pane.MinSize(size).BestSize(size).MaxSize(size).FloatingSize(window->GetSize());
        changed = true;
    }
    if (changed)
        dockManager_->Update();
    return changed;
}

void ProjectView::onSashChanged(wxSplitterEvent& event)
{
    // The resource window's list lines up with the table columns; until it
    // is more than a panel only the position is remembered.
    if (barSplitterWindow_ && barSplitterWindow_->IsSplit()) {
        sashPosition_ = barSplitterWindow_->GetSashPosition();
        auto* resources = dynamic_cast<wxSplitterWindow*>(resourceWindow_);
        if (resources && resources->IsSplit() && resources->GetSplitMode() == wxSPLIT_VERTICAL &&
            resources->GetSashPosition() != sashPosition_)
            resources->SetSashPosition(sashPosition_);
    }
    event.Skip();
}

void ProjectView::onTableScroll(wxScrollWinEvent& event)
{
    if (headerWindow_) {
        headerWindow_->Refresh();
        headerWindow_->Update();
    }
    if (tableWindow_) {
        tableWindow_->Refresh();
        tableWindow_->Update();
    }
    event.Skip();
}

int ProjectView::resourceSashLimit() const
{
    ResourceGraphPane* graph = resourceGraphPane(resourceWindow_);
    if (!outerSplitter_ || !outerSplitter_->IsSplit() || !graph)
        return -1;
    const int height = outerSplitter_->GetClientSize().GetHeight();
    // The chart above keeps the splitter's least pane size in any case.
    return std::max(height - graph->leastHeight() - outerSplitter_->GetSashSize(),
                    outerSplitter_->GetMinimumPaneSize());
}

void ProjectView::keepResourceListHeight()
{
    const int most = resourceSashLimit();
    if (most >= 0 && outerSplitter_->GetSashPosition() > most)
        outerSplitter_->SetSashPosition(most);
}

double ProjectView::resourceGraphSplit(int viewType) const
{
    return resourceGraphSplit_[viewType == 1 ? 1 : 0];
}

int ProjectView::resourceSashFor(int viewType) const
{
    const int height = outerSplitter_ ? outerSplitter_->GetClientSize().GetHeight() : 0;
    // Rounded: the position a split was taken at comes back to the pixel.
    return static_cast<int>(std::lround(height * resourceGraphSplit(viewType)));
}

void ProjectView::showResourceGraph(bool show)
{
    LayoutData* layout = activeLayout();
    if (layout) {
        layout->setResourceGraphShown(show);
        layout->setModified(true);
    }
    if (!outerSplitter_ || !resourceWindow_)
        return;
    const int viewType = getViewType() == 1 ? 1 : 0;
    const int height = outerSplitter_->GetClientSize().GetHeight();
    // Each view keeps the split it had: the one shown until now is taken
    // down before the other's is put back.
    auto keepSplit = [&] {
        if (outerSplitter_->IsSplit() && resourceSplitView_ >= 0 && height > 0)
            resourceGraphSplit_[resourceSplitView_] =
                double(outerSplitter_->GetSashPosition()) / height;
    };
    if (show && !outerSplitter_->IsSplit()) {
        resourceWindow_->Show();
        outerSplitter_->SplitHorizontally(barSplitterWindow_, resourceWindow_,
                                          resourceSashFor(viewType));
        resourceSplitView_ = viewType;
        if (viewMenu_)
            viewMenu_->Check(ViewCommand::ResourceGraph, true);
    } else if (show && resourceSplitView_ != viewType) {
        keepSplit();
        if (height > 0)
            outerSplitter_->SetSashPosition(resourceSashFor(viewType));
        resourceSplitView_ = viewType;
    }
    if (show) {
        // The list lies under the table and the graph under the chart.
        if (ResourceGraphPane* graph = resourceGraphPane(resourceWindow_)) {
            if (layout)
                graph->setGraphSettings(layout->resourceGraphSettings());
            auto* split = dynamic_cast<wxSplitterWindow*>(resourceWindow_);
            if (getViewType() == 1) {
                graph->layoutForNetwork();
                // The graph above the list takes a change of height.
                if (split)
                    split->SetSashGravity(1.0);
            } else {
                graph->layoutForBarChart(barSplitterWindow_ && barSplitterWindow_->IsSplit()
                                             ? barSplitterWindow_->GetSashPosition()
                                             : sashPosition_);
                // Under the chart splitter the two sashes move together, so
                // a resize must move neither: were the list to take a change
                // of width, its sash would pull the table's along, and a
                // narrowed window would narrow the table.
                if (split && barSplitterWindow_)
                    split->SetSashGravity(barSplitterWindow_->GetSashGravity());
            }
            graph->refreshGraph();
            outerSplitter_->CallAfter([this] { keepResourceListHeight(); });
        }
    } else if (!show && outerSplitter_->IsSplit()) {
        keepSplit();
        outerSplitter_->Unsplit(resourceWindow_);
        resourceSplitView_ = -1;
        if (viewMenu_)
            viewMenu_->Check(ViewCommand::ResourceGraph, false);
    }
    // The toolbar's toggle tells whether the graph is shown, whichever way
    // (the tool, the View menu, its key, a layout) showed or hid it.
    QuorviaApp* app = quorviaAppIfAny();
    MainQuorviaFrame* main = app ? app->mainFrame() : nullptr;
    wxDocManager* manager = GetDocumentManager();
    if (main && main->toolbar() && manager && manager->GetCurrentView() == this)
        main->toolbar()->ToggleTool(cmd::ToggleResourceGraph, isResourceGraphShown());
}

void ProjectView::scrollToActivity(const Activity* activity, bool centre)
{
    if (!activity || !visualWindow_)
        return;
    // An activity the rows do not show (rolled up into its group, or left
    // out by a filter) has no place to bring in sight: the chart stays where
    // it is rather than going back to its first row.
    const Organization* rows = getOrganization();
    if (!rows || rows->rowOf(activity) < 0)
        return;
    const auto [row, column] = visualizer_->getActivityPosition(activity);
    const int px = column * ProjectViewVisualWindow::kColumnWidth;
    const int py = visualWindow_->rowTop(row);

    const wxSize client = visualWindow_->GetClientSize();
    const int left = visualWindow_->horizontalOffset();
    const int top = visualWindow_->verticalOffset();
    const int marginX = static_cast<int>(std::lround(client.GetWidth() * kScrollMargin));
    const int marginY = static_cast<int>(std::lround(client.GetHeight() * kScrollMargin));
    const int innerLeft = left + marginX;
    const int innerRight = left + client.GetWidth() - marginX;
    const int innerTop = top + marginY;
    const int innerBottom = top + client.GetHeight() - marginY;
    const bool inside = px > innerLeft && px < innerRight && py > innerTop && py < innerBottom;
    if (inside && !centre)
        return;

    int x = left;
    int y = top;
    if (centre) {
        x = px - client.GetWidth() / 2;
        y = py - client.GetHeight() / 2;
    } else {
        if (px < innerLeft)
            x = px - marginX;
        else if (px > innerRight)
            x = px - (client.GetWidth() - marginX);
        if (py < innerTop)
            y = py - marginY;
        else if (py > innerBottom)
            y = py - (client.GetHeight() - marginY);
    }
    x = std::max(x, 0);
    y = std::max(y, 0);
    visualWindow_->setFirstColumn(x / ProjectViewVisualWindow::kColumnWidth);
    visualWindow_->setFirstRow(visualWindow_->rowAt(y));
    visualWindow_->updateScrollbars(true);
    visualWindow_->Refresh(false);
}

void ProjectView::applyLayoutView()
{
    LayoutData* layout = activeLayout();
    const bool first = firstLayoutPending_;
    // The keys on the table or the chart side: the switch may hide the
    // window that holds them (the table in the network view), which would
    // leave them nowhere.
    const bool keysOnActivities = !first && (holdsFocus(tablePanel_) || holdsFocus(chartPanel_));
    const bool userWasHere = !first && userWorksIn(*this);
    if (first && layout && layout->viewSettings().present && visualWindow_) {
        const ViewSettings& stored = layout->viewSettings();
        visualWindow_->setFirstColumn(stored.networkHorizontal, 1);
        visualWindow_->setFirstRow(stored.networkVertical, 1);
        visualWindow_->setFirstColumn(stored.barChartHorizontal, 0);
        visualWindow_->setFirstRow(stored.barChartVertical, 0);
        visualizer_->setDeviceUnitsPerBaseUnit(stored.networkDevicePerBase, 1, true);
        visualizer_->setDeviceUnitsPerBaseUnit(stored.barChartDevicePerBase, 0, true);
        if (stored.networkZoom > 0)
            setZoom(stored.networkZoom, 1, true);
        if (stored.barChartZoom > 0)
            setZoom(stored.barChartZoom, 0, true);
        // An update asked for inside another, or while updates are held, is
        // not served now.
        const bool servedNow = !updateInProgress() && !batching_;
        updateViews(UpdateMask::RowsChanged);
        organizedWhileCreated_ = servedNow;
    }

    if (layout) {
        const bool modified = layout->isModified();
        showResourceGraph(layout->resourceGraphShown());
        layout->setModified(modified);
    }

    if (barSplitterWindow_ && tablePanel_ && chartPanel_) {
        if (getViewType() == 1) {
            if (barSplitterWindow_->IsSplit())
                sashPosition_ = barSplitterWindow_->GetSashPosition();
            else
                barSplitterWindow_->SplitVertically(tablePanel_, chartPanel_, sashPosition_);
            barSplitterWindow_->Unsplit(tablePanel_);
            if (lineNumberWindow_)
                lineNumberWindow_->Show();
        } else {
            // The field on a node goes with the network. Its typing was kept
            // before the switch (by the gate of the command that made it);
            // a field still open holds what a pane's refused typing held
            // back, and cannot stay over the bar chart.
            if (!commitTextEdit())
                cancelTextEdit();
            editTool_ = true;
            tool_ = 0;
            clearSelection();
            const int tableWidth = this->tableWidth();
            if (sashPosition_ == 0 || sashPosition_ > tableWidth)
                sashPosition_ = tableWidth + 1;
            if (!barSplitterWindow_->IsSplit()) {
                tablePanel_->Show();
                barSplitterWindow_->SplitVertically(tablePanel_, chartPanel_, sashPosition_);
            }
            if (lineNumberWindow_)
                lineNumberWindow_->Hide();
        }
        chartPanel_->Layout();
    }

    if (insertMenu_) {
        insertMenu_->Enable(viewcmd::InsertText, getViewType() == 1);
        insertMenu_->Enable(viewcmd::InsertImage, getViewType() == 1);
    }
    if (!first)
        updateViews(UpdateMask::ViewWindows | UpdateMask::SidePanels | UpdateMask::Refilter |
                    UpdateMask::Table);
    firstLayoutPending_ = false;
    if (visualWindow_)
        visualWindow_->Refresh(false);
    if (QuorviaApp* app = quorviaAppIfAny(); app && app->mainFrame())
        app->mainFrame()->updateToolbar(this);
    if (!first)
        settleKeysAfterSwitch(userWasHere, keysOnActivities);
}

void ProjectView::settleKeysAfterSwitch(bool userWasHere, bool moved)
{
    // Keys in a pane are the user's only while the user works here: a
    // dialog over the window (Manage Layouts) keeps its own.
    if (!keyboard_ || (!moved && !(userWasHere && keysLeftOfNoUse(*this))))
        return;
    // The shown view's home takes them: the table in the bar chart, the
    // chart in the network. The toolkit has brought forward a floating
    // pane the switch emptied, as it moved the keys within it: the project
    // window goes back in front, where the user worked.
    keyboard_->forget();
    if (userWasHere)
        bringProjectWindowForward(*this);
    if (wxWindow* home = keysTarget())
        giveKeysTo(*home);
    else
        restoreKeysSoon();
}

int ProjectView::tableWidth() const
{
    LayoutData* layout = activeLayout();
    return layout ? layout->tableManager().totalWidth(layout->shownCodeOptions().size()) : 0;
}

bool ProjectView::releaseMouseCaptures()
{
    for (wxWindow* window :
         {headerWindow_, tableWindow_, timescaleWindow_, static_cast<wxWindow*>(visualWindow_)}) {
        if (window && window->HasCapture())
            window->ReleaseMouse();
    }
    return true;
}

// --- Menu commands -------------------------------------------------------------

void ProjectView::switchViewType(int type)
{
    LayoutData* layout = activeLayout();
    if (!layout || getViewType() == type)
        return;
    layout->setLayoutStyle(type);
    applyLayoutView();
}
